// The two saved records as stored text: the exact compact JSON the store holds, and how a text
// that an older build, a newer build or a damaged store left behind is read back.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "flow/GameData.h"
#include "flow/GameState.h"
#include "flow/GameStats.h"
#include "flow/PreferenceKeys.h"
#include "flow/RecordReader.h"
#include "tests/flow/DataFixture.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

// Plants text in the preference store, loads it through LoadData, and compares the records in
// memory with the text the store then holds. A test first builds a catalogue, because the lengths
// of the fresh progress lists follow from its item counts, then writes a key, loads, and looks at
// the record, the ".backup" key and the collected problems. The order matters: a record text
// without a stored reset marker is not used by the load. The last tests open a store in a
// temporary folder to follow the text into the file and back out of it.
class DataRecordTest : public DataFixture {
 protected:
  // A stored record is only read once the reset marker has been stored (by an earlier run).
  void StoreRecord(const std::string& text) {
    // An absent marker or the value 1 would make the load start from a fresh record, so the text
    // under test would not end up in Data. Any other int would do; 0 is what a load itself leaves
    // behind.
    Prefs::SetInt(PreferenceKeys::ResetMarker, 0);
    Prefs::SetString(kDataKey, text);
  }
};

// Pins the text itself rather than its meaning: member order, spelling and the lack of spaces are
// all part of the comparison, so reordering the members in ToJson fails here.
TEST_F(DataRecordTest, FreshRecordsAreWrittenExactlyAsStored) {
  // The 3 skins and 2 weapons reappear in the expected text as the progress lists [0,0,0] and
  // [0,0].
  AddCatalogue(3, 2);
  DataController* data = LoadData();
  EXPECT_EQ(Stored(kDataKey), "<absent>") << "a fresh record reaches storage only when saved";
  data->Data.LevelIndex = 1;  // the start-up raise
  data->SaveData();
  data->SaveStats();
  // A fresh record lists skin 0 as taken but no weapon, and holds -1 in LastUnlockItemByLevel
  // because 0 is itself a usable number.
  EXPECT_EQ(Stored(kDataKey),
            R"({"ChestKey":0,"Coin":0,"BestScore":0,"LevelCycleCount":0,"LevelIndex":1,)"
            R"("SkinID":0,"HeadsetID":0,"LastUnlockItemByLevel":-1,"SkinIDs":[0],)"
            R"("SkinUnlockProgress":[0,0,0],"HeadsetIDs":[],"HeadsetUnlockProgress":[0,0]})");
  EXPECT_EQ(Stored(kStatsKey), R"({"NoAds":false,"GamePlayCount":0,"TotalScore":0})");
}

TEST_F(DataRecordTest, EveryMemberRoundTripsThroughItsText) {
  // Each member gets a value other than its fresh one, so a member that ReadFrom skipped would
  // show up in the final comparison.
  GameData written;
  written.ChestKey = 3;
  // The largest 32-bit int; the reader has to accept it, while a larger number counts as lost
  // content.
  written.Coin = 2147483647;
  written.BestScore = -5;
  written.LevelCycleCount = 2;
  written.LevelIndex = 41;
  written.SkinID = 4;
  written.HeadsetID = 2;
  written.LastUnlockItemByLevel = 7;
  // Deliberately unsorted, since the list keeps the order in which items were taken.
  written.SkinIDs = {0, 4, 2};
  written.SkinUnlockProgress = {0, 500, 2};
  written.HeadsetIDs = {1};
  written.HeadsetUnlockProgress = {300, 0, 0, 1};
  RecordReader reader("test", written.ToJson());
  // Starting from a catalogue of no items means the progress entries compared below can only have
  // come from the text.
  GameData read = GameData::Fresh(0, 0);
  read.ReadFrom(reader);
  // Comparing the texts alone would not show that the reader had complained about a value, so the
  // flag is checked as well.
  EXPECT_FALSE(reader.LostContent());
  EXPECT_EQ(read.ToJson(), written.ToJson());

  GameStats stats;
  stats.NoAds = true;
  stats.GamePlayCount = 12;
  stats.TotalScore = 900;
  // Only writing is compared here; reading NoAds back is covered by
  // UnreadableStatisticsAreKeptToo.
  EXPECT_EQ(stats.ToJson(), R"({"NoAds":true,"GamePlayCount":12,"TotalScore":900})");
}

// One stored text and what the load must make of it. The name also becomes part of the test's
// name, so two cases must still differ once their punctuation has been turned into underscores.
struct StoredTextCase {
  const char* name;
  std::string text;
  std::string expected;  // the record after the load, as it would be saved
  // True when some part of the text could not be read. Missing members and unknown extra ones are
  // no loss, so they leave this false.
  bool backedUp;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the bytes of the struct.
void PrintTo(const StoredTextCase& c, std::ostream* out) {
  *out << c.name;
}

// Each text runs in a fixture object of its own, so a backup or a problem from one case is not
// carried over in the fixture's members.
class DataStoredTextTest : public DataRecordTest,
                           public ::testing::WithParamInterface<StoredTextCase> {};

// Catalogue of 2 skins and 1 weapon: the fresh lists are [0,0] and [0].
const std::string kFresh =
    R"({"ChestKey":0,"Coin":0,"BestScore":0,"LevelCycleCount":0,"LevelIndex":0,"SkinID":0,)"
    R"("HeadsetID":0,"LastUnlockItemByLevel":-1,"SkinIDs":[0],"SkinUnlockProgress":[0,0],)"
    R"("HeadsetIDs":[],"HeadsetUnlockProgress":[0]})";

// Text that is no JSON object yields the fresh record as a whole: the 250 in the cut-off first
// text is not rescued. Inside a valid object the damage stays with the member, so a Coin of "250"
// gives 0 while LevelIndex 4 is kept. 4294967296 is 2 to the power of 32 and would also become 0
// if merely cut to 32 bits, so it is the expected backup that shows the overflow was noticed.
// HeadsetIDs [2] survives although the catalogue has a single weapon.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataStoredTextTest,
    ::testing::Values(
        StoredTextCase{"not JSON", R"({"Coin":250,)", kFresh, true},
        StoredTextCase{"not an object", "[250]", kFresh, true},
        StoredTextCase{"members missing take the fresh values", R"({"Coin":250,"LevelIndex":9})",
                       R"({"ChestKey":0,"Coin":250,"BestScore":0,"LevelCycleCount":0,)"
                       R"("LevelIndex":9,"SkinID":0,"HeadsetID":0,"LastUnlockItemByLevel":-1,)"
                       R"("SkinIDs":[0],"SkinUnlockProgress":[0,0],"HeadsetIDs":[],)"
                       R"("HeadsetUnlockProgress":[0]})",
                       false},
        StoredTextCase{"extra members are ignored, order does not matter",
                       R"({"Gems":40,"LevelIndex":3,"Coin":7,"Future":{"a":[1]}})",
                       R"({"ChestKey":0,"Coin":7,"BestScore":0,"LevelCycleCount":0,)"
                       R"("LevelIndex":3,"SkinID":0,"HeadsetID":0,"LastUnlockItemByLevel":-1,)"
                       R"("SkinIDs":[0],"SkinUnlockProgress":[0,0],"HeadsetIDs":[],)"
                       R"("HeadsetUnlockProgress":[0]})",
                       false},
        StoredTextCase{"a member of the wrong kind", R"({"Coin":"250","LevelIndex":4})",
                       R"({"ChestKey":0,"Coin":0,"BestScore":0,"LevelCycleCount":0,)"
                       R"("LevelIndex":4,"SkinID":0,"HeadsetID":0,"LastUnlockItemByLevel":-1,)"
                       R"("SkinIDs":[0],"SkinUnlockProgress":[0,0],"HeadsetIDs":[],)"
                       R"("HeadsetUnlockProgress":[0]})",
                       true},
        StoredTextCase{"a number too large for an int, a list with a bad entry",
                       R"({"Coin":4294967296,"SkinIDs":[0,1.5],"HeadsetIDs":[2]})",
                       R"({"ChestKey":0,"Coin":0,"BestScore":0,"LevelCycleCount":0,)"
                       R"("LevelIndex":0,"SkinID":0,"HeadsetID":0,"LastUnlockItemByLevel":-1,)"
                       R"("SkinIDs":[0],"SkinUnlockProgress":[0,0],"HeadsetIDs":[2],)"
                       R"("HeadsetUnlockProgress":[0]})",
                       true}),
    [](const auto& info) {
      std::string name;
      // GoogleTest allows only letters, digits and underscores in a parameter name, so "not JSON"
      // becomes not_JSON.
      for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST_P(DataStoredTextTest, ReadsWhatParsesAndKeepsWhatItCannot) {
  const StoredTextCase& c = GetParam();
  // Must agree with kFresh and the expected texts, whose progress lists have two skin entries and
  // one weapon entry.
  AddCatalogue(2, 1);
  StoreRecord(c.text);
  DataController* data = LoadData();
  EXPECT_EQ(data->Data.ToJson(), c.expected);
  const std::string backupKey = kDataKey + ".backup";
  if (c.backedUp) {
    // The backup is the complete original text, including the members that were read without
    // trouble, not just the rejected part.
    EXPECT_EQ(Stored(backupKey), c.text);
    EXPECT_FALSE(problems.empty()) << "a dropped text is worth a warning";
  } else {
    // A text that was understood leaves no backup, even if members were missing or unknown.
    EXPECT_EQ(Stored(backupKey), "<absent>");
  }
  // Saving replaces the text; the backup is what is left of it.
  data->SaveData();
  // From here on the data key holds the repaired text, so the backup is the one place where the
  // rejected content still exists.
  EXPECT_EQ(Stored(kDataKey), c.expected);
  if (c.backedUp) {
    // Checked a second time because the save must not replace the backup with the repaired text.
    EXPECT_EQ(Stored(backupKey), c.text);
  }
}

TEST_F(DataRecordTest, UnreadableStatisticsAreKeptToo) {
  AddCatalogue(1, 1);
  Prefs::SetString(kStatsKey, "NoAds=1");
  // There is one backup per record. The newly rejected text takes the place of this older one, as
  // the check after the load shows.
  Prefs::SetString(kStatsKey + ".backup", "an older backup");
  DataController* data = LoadData();
  EXPECT_FALSE(data->Stats.NoAds);
  EXPECT_EQ(Stored(kStatsKey + ".backup"), "NoAds=1");

  // A readable text with two members missing. Getting true here shows that the false above came
  // from the rejected text and not from NoAds being ignored.
  Prefs::SetString(kStatsKey, R"({"NoAds":true})");
  EXPECT_TRUE(LoadData()->Stats.NoAds);
}

TEST_F(DataRecordTest, ShortProgressListsArePaddedLongOnesKept) {
  // Catalogue of 5 skins and 2 weapons; the save knew 2 skins and 3 weapons.
  AssetController* catalogue = AddCatalogue(5, 2);
  // The two lists err in opposite directions: skins are three entries short and get zeros at the
  // end, weapons have one entry too many and keep it.
  StoreRecord(R"({"SkinUnlockProgress":[100,40],"HeadsetUnlockProgress":[7,100,9]})");
  DataController* data = LoadData();
  EXPECT_EQ(data->Data.SkinUnlockProgress, (std::vector<int>{100, 40, 0, 0, 0}));
  // Cutting the list to the catalogue's two weapons would lose the 9 for good at the next save.
  EXPECT_EQ(data->Data.HeadsetUnlockProgress, (std::vector<int>{7, 100, 9}));
  // Each item got its stored progress; the third weapon progress has no item and is ignored.
  EXPECT_TRUE(catalogue->SkinItems.at(0)->IsUnlocked());
  EXPECT_EQ(catalogue->SkinItems.at(1)->UCCurrent(), 40);
  EXPECT_EQ(catalogue->SkinItems.at(4)->UCCurrent(), 0);
  EXPECT_EQ(catalogue->HeadsetItems.at(1)->UCCurrent(), 100);
  // Still the text as planted, without the three added zeros and without the other members.
  EXPECT_EQ(Stored(kDataKey),
            R"({"SkinUnlockProgress":[100,40],"HeadsetUnlockProgress":[7,100,9]})")
      << "the padding is stored with the next save, not at load";
}

TEST_F(DataRecordTest, ResetMarkerDiscardsOnlyARecordFromBeforeIt) {
  AddCatalogue(1, 1);
  // Written directly rather than through StoreRecord, because this test needs the marker to be
  // absent.
  Prefs::SetString(kDataKey, R"({"Coin":900})");
  DataController* first = LoadData();
  EXPECT_EQ(first->Data.Coin, 0) << "no marker yet: the stored record is ignored";
  // The load itself stores the marker. The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt(PreferenceKeys::ResetMarker, -1), 0);

  // The first load ignored the text but did not overwrite it, so with the marker now in place the
  // same 900 is read.
  EXPECT_EQ(LoadData()->Data.Coin, 900) << "from the second load on the record is used";
  Prefs::SetInt(PreferenceKeys::ResetMarker, 1);
  EXPECT_EQ(LoadData()->Data.Coin, 0) << "only the exact value 1 resets";
}

TEST_F(DataRecordTest, AHugeProgressListIsKeptWithOneWarning) {
  AssetController* catalogue = AddCatalogue(2, 1);
  // The first entry differs from all the others, so finding 3 at skin 0 proves that entries and
  // items were paired from the front.
  std::string list = "[3";
  // Counting starts at 1 because the opening "[3" is already an entry; 999999 more make the
  // million.
  for (int i = 1; i < 1000000; ++i) list += ",1";
  StoreRecord(R"({"SkinUnlockProgress":)" + list + "]}");
  DataController* data = LoadData();
  EXPECT_EQ(catalogue->SkinItems.at(0)->UCCurrent(), 3);
  EXPECT_EQ(data->Data.SkinUnlockProgress.size(), 1000000u) << "nothing stored is dropped";
  // One warning for the whole list. A warning for each surplus entry would make 999998 lines.
  ASSERT_EQ(problems.size(), 1u) << problems.front();
  EXPECT_NE(problems[0].find("SkinUnlockProgress holds 1000000 entries for 2 items"),
            std::string::npos)
      << problems[0];
}

TEST_F(DataRecordTest, AMarkerOrRecordOfTheWrongKindLosesNothing) {
  AddCatalogue(1, 1);
  // Something else wrote the marker as a text: the record is read rather than thrown away.
  Prefs::SetString(PreferenceKeys::ResetMarker, "0");
  // Readable and complete enough, so the problem expected below can only concern the marker, and
  // no backup is made.
  Prefs::SetString(kDataKey, R"({"Coin":900})");
  EXPECT_EQ(LoadData()->Data.Coin, 900);
  // After the load the marker reads as the int 0, so later loads find it in order.
  EXPECT_EQ(Prefs::GetInt(PreferenceKeys::ResetMarker, -1), 0);
  EXPECT_EQ(Stored(kDataKey + ".backup"), "<absent>");
  EXPECT_FALSE(problems.empty());

  // A record stored as a number loads fresh, the number kept as the backup's text.
  problems.clear();
  // Replaces the text under the same key with an int, which the load cannot parse as a record.
  Prefs::SetInt(kDataKey, 900);
  EXPECT_EQ(LoadData()->Data.Coin, 0);
  EXPECT_EQ(Stored(kDataKey + ".backup"), "900");
  EXPECT_FALSE(problems.empty());

  // With the marker absent the record starts afresh, but its text is kept.
  Prefs::DeleteKey(PreferenceKeys::ResetMarker);
  // This text would parse, yet with no marker it is not used. It still goes to the backup, where
  // it replaces the "900" from the step before.
  Prefs::SetString(kDataKey, R"({"Coin":40})");
  EXPECT_EQ(LoadData()->Data.Coin, 0);
  EXPECT_EQ(Stored(kDataKey + ".backup"), R"({"Coin":40})");
}

TEST_F(DataRecordTest, RecordsAndSettingsSurviveAReopenOfTheStore) {
  engine::testing::TempDir dir;
  // Opened ahead of the catalogue and the load, so that the marker and both records go to the
  // store in this folder.
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  AddCatalogue(3, 2);
  DataController* data = LoadData();
  data->Data.Coin = 640;
  data->Data.LevelIndex = 12;
  data->Data.SkinUnlockProgress = {0, 3, 0};
  data->Data.HeadsetIDs = {0, 1};
  data->Stats.NoAds = true;
  data->SaveStats();
  Prefs::SetInt(PreferenceKeys::IsMusicOn, 0);  // the settings screen writes without a save
  data->SaveData();
  // Taken before the store closes, to be compared with what the reopened file yields.
  const std::string savedRecord = Stored(kDataKey);
  Prefs::Close();

  ASSERT_TRUE(Prefs::Open(dir.Path()));
  // Drops the process-wide state, so the settings checked below must come from the store and not
  // from memory left by the first half.
  GlobalController::ResetState();
  DataController* reopened = LoadData();
  EXPECT_EQ(reopened->Data.ToJson(), savedRecord);
  EXPECT_TRUE(reopened->Stats.NoAds);
  EXPECT_FALSE(GameState::Get().IsMusicOn);
  // No value was written for this setting, so it shows the default next to a stored 0.
  EXPECT_TRUE(GameState::Get().IsSoundOn);
  EXPECT_EQ(Prefs::GetString(PreferenceKeys::LastLogin, ""), "2026-12-22");
}

// What another process (or this one after a crash) would find in the file right now.
std::string TextInFile(const std::string& dir, const std::string& key) {
  // A separate read-only connection sees committed data only, so values still waiting inside the
  // store do not show up. A file that cannot be opened gives "<absent>" just like a missing key.
  sqlite3* db = nullptr;
  std::string text = "<absent>";
  if (sqlite3_open_v2((dir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?;", -1, &select, nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW) {
      // Copied into the string before the statement is finalized, since SQLite's pointer is no
      // longer valid after that.
      text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    }
    sqlite3_finalize(select);
  }
  // Also reached when the open failed: SQLite may hand out a handle even then, and closing a null
  // one does nothing.
  sqlite3_close(db);
  return text;
}

TEST_F(DataRecordTest, SavesReachTheFileAtOnceSettingsWaitForTheNextSave) {
  engine::testing::TempDir dir;
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  AddCatalogue(1, 1);
  DataController* data = LoadData();
  Prefs::SetInt(PreferenceKeys::IsSoundOn, 0);
  // Loading has saved nothing yet, so the record is not in the file.
  EXPECT_EQ(TextInFile(dir.Path(), kDataKey), "<absent>");
  data->Data.Coin = 35;
  data->SaveData();
  Prefs::WaitForWrites();  // the commit runs on the store's writer
  EXPECT_EQ(TextInFile(dir.Path(), kDataKey), data->Data.ToJson());
  // The setting was written before the save and committed with it; sqlite3_column_text returns the
  // value as text.
  EXPECT_EQ(TextInFile(dir.Path(), PreferenceKeys::IsSoundOn), "0")
      << "the forced write takes the pending settings along";
  data->Stats.NoAds = true;
  data->SaveStats();
  Prefs::WaitForWrites();
  EXPECT_EQ(TextInFile(dir.Path(), kStatsKey), data->Stats.ToJson());
}

TEST_F(DataRecordTest, TakenItemsAreListedOnceInTheOrderTaken) {
  AddCatalogue(3, 3);
  DataController* data = LoadData();
  GameData& record = data->Data;
  EXPECT_TRUE(record.HasTaken(ItemType::Skin, 0)) << "the starting skin is taken";
  EXPECT_FALSE(record.HasTaken(ItemType::Weapon, 0)) << "no weapon is, not even the first";
  EXPECT_TRUE(record.Take(ItemType::Weapon, 2));
  EXPECT_TRUE(record.Take(ItemType::Weapon, 0));
  // Taking an item again returns false and adds no second entry; without that the list below would
  // read [2,0,2].
  EXPECT_FALSE(record.Take(ItemType::Weapon, 2));
  EXPECT_FALSE(record.Take(ItemType::Skin, 0));
  EXPECT_TRUE(record.Take(ItemType::Skin, 1));
  data->SaveData();
  EXPECT_NE(Stored(kDataKey).find(R"("SkinIDs":[0,1],)"), std::string::npos);
  // Weapon 2 was taken before weapon 0, and the list keeps that order instead of sorting it.
  EXPECT_NE(Stored(kDataKey).find(R"("HeadsetIDs":[2,0],)"), std::string::npos);
}

}  // namespace
}  // namespace flingblade::testing
