// The item catalogue: the authored file, the unlock rules of each condition, the progress updates
// that keep the item and the saved list in step, the shop's ordering, and the start-up order with
// the saved data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "flow/PreferenceKeys.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "tests/flow/DataFixture.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

// Runs AssetController and its items in a headless engine and checks them through the items, the
// saved lists and the preference store. The usual path wakes a catalogue first and then calls
// LoadData, whose DataController loads at once, sizes its progress lists to the catalogue and
// brings stored progress into the items. Later updates go through the catalogue, which moves the
// item and, when asked to save, the saved list and the store with it. Warnings and errors gather
// in problems, so an empty list there is a check of its own. Test mode has to be set before the
// unlock state is read.
class CatalogueTest : public DataFixture {
 protected:
  // Test mode comes from the scene's GlobalController.
  void SetTestMode(bool on) {
    // Created only when the scene has none yet, so a repeated call changes the flag on the same
    // controller. The line that sets the flag relies on Instance() being set as soon as the
    // component is added.
    if (!GlobalController::Instance()) {
      engine.ActiveScene().CreateObject("Global")->AddComponent<GlobalController>();
    }
    GlobalController::Instance()->ForTesting = on;
  }
};

TEST_F(CatalogueTest, AuthoredCatalogueIsCompleteAndStartsWithItsDefaults) {
  AssetController* catalogue = AddAuthoredCatalogue();
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Skins and weapons go through the same checks. The tuples hold pointers so that the catalogue's
  // own lists are read, not copies; the headset lists carry items of type Weapon.
  for (const auto& [items, sprites, type] :
       {std::tuple{&catalogue->ListSkinItemData, &catalogue->ListSkinSprites, ItemType::Skin},
        std::tuple{&catalogue->ListHeadsetItemData, &catalogue->ListHeadsetSprites,
                   ItemType::Weapon}}) {
    ASSERT_GE(items->size(), 6u);
    // Asserted rather than expected, because the loop below indexes the pictures with the item's
    // position.
    ASSERT_EQ(sprites->size(), items->size()) << "one picture per item";
    std::set<UnlockConditions> conditions;
    for (size_t i = 0; i < items->size(); ++i) {
      const ShopItemData& item = *(*items)[i];
      // An item's ID has to equal its position in the list, so reordering the authored file means
      // renumbering it.
      EXPECT_EQ(item.ID, static_cast<int>(i));
      EXPECT_EQ(item.Type, type);
      ASSERT_TRUE(item.AvatarSprite) << "item " << i;
      EXPECT_GT(item.AvatarSprite->Size().x, 0.0f);
      EXPECT_EQ(item.AvatarSprite, (*sprites)[i]) << "the shop picture is the list's picture";
      // Comparing the two truth values checks both directions: item 0 must be Default, and a
      // Default item at another position fails as well.
      EXPECT_EQ(item.UnlockBy == UnlockConditions::Default, i == 0) << "only item 0 is default";
      conditions.insert(item.UnlockBy);
    }
    // Set equality demands each of these four conditions at least once and rejects others, so an
    // authored Key, DailyLogin or ComingSoon item fails here.
    EXPECT_EQ(conditions,
              (std::set<UnlockConditions>{UnlockConditions::Coin, UnlockConditions::VideoReward,
                                          UnlockConditions::Level, UnlockConditions::Default}));
  }
  // The store is empty at this point, so what follows is the state of a new player: full-length
  // progress lists, item 0 of both kinds unlocked and the other skins locked. A Level skin whose
  // target the starting level already reaches would break this.
  DataController* data = LoadData();
  EXPECT_TRUE(catalogue->SkinItems.at(0)->IsUnlocked());
  EXPECT_TRUE(catalogue->HeadsetItems.at(0)->IsUnlocked());
  EXPECT_EQ(data->Data.SkinUnlockProgress.size(), catalogue->ListSkinSprites.size());
  EXPECT_EQ(data->Data.HeadsetUnlockProgress.size(), catalogue->ListHeadsetSprites.size());
  for (size_t i = 1; i < catalogue->ListSkinItemData.size(); ++i) {
    EXPECT_FALSE(catalogue->ListSkinItemData[i]->IsUnlocked()) << "skin " << i;
  }
}

// One row of the unlock table. total is the item's target and ownProgress the value given to
// SetUCCurrent, while levelIndex goes into the saved data. shownProgress is what UCCurrent must
// then return, which for a Level item is the saved level and not ownProgress.
struct UnlockCase {
  const char* name;
  UnlockConditions unlockBy;
  int total;
  int ownProgress;
  int levelIndex;
  bool testMode;
  int shownProgress;
  bool unlocked;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UnlockCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* out) {
  *out << c.name;
}

class CatalogueUnlockTest : public CatalogueTest,
                            public ::testing::WithParamInterface<UnlockCase> {};

// Outside test mode an item is unlocked when its shown progress reaches its target: 2 of 3 videos
// is locked, 3 of 3 unlocked, and a Default item with target 0 passes at once because 0 reaches 0.
// A Level item with target 10, own progress 99 and level 2 shows 2 and stays locked. Test mode
// unlocks without touching the progress, so a coin item still shows 0 of 500.
INSTANTIATE_TEST_SUITE_P(
    Rules, CatalogueUnlockTest,
    ::testing::Values(
        UnlockCase{"coin item not bought", UnlockConditions::Coin, 500, 0, 30, false, 0, false},
        UnlockCase{"coin item bought", UnlockConditions::Coin, 500, 500, 1, false, 500, true},
        UnlockCase{"two of three videos", UnlockConditions::VideoReward, 3, 2, 1, false, 2, false},
        UnlockCase{"three of three videos", UnlockConditions::VideoReward, 3, 3, 1, false, 3, true},
        UnlockCase{"level item a level short", UnlockConditions::Level, 10, 0, 9, false, 9, false},
        UnlockCase{"level item at its level", UnlockConditions::Level, 10, 0, 10, false, 10, true},
        UnlockCase{"level item ignores its own progress", UnlockConditions::Level, 10, 99, 2, false,
                   2, false},
        UnlockCase{"daily login item never advances", UnlockConditions::DailyLogin, 1, 0, 50, false,
                   0, false},
        UnlockCase{"key item with stored progress", UnlockConditions::Key, 2, 2, 1, false, 2, true},
        UnlockCase{"coming soon", UnlockConditions::ComingSoon, 1, 0, 1, false, 0, false},
        UnlockCase{"default with target 0", UnlockConditions::Default, 0, 0, 1, false, 0, true},
        UnlockCase{"test mode unlocks a coin item", UnlockConditions::Coin, 500, 0, 1, true, 0,
                   true},
        UnlockCase{"test mode unlocks coming soon", UnlockConditions::ComingSoon, 1, 0, 1, true, 0,
                   true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "coming soon"
      // becomes "coming_soon". Two cases must still differ after the replacement, since duplicate
      // names are refused.
      std::string name;
      for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
      return name;
    });

// The item's own progress is set after the load, so that what the load brings into the items
// cannot replace it. The level is changed directly in the loaded data, without a save, and a Level
// item has to follow it there.
TEST_P(CatalogueUnlockTest, ItemUnlocksAsItsConditionSays) {
  const UnlockCase& c = GetParam();
  SetTestMode(c.testMode);
  auto item = Item(0, ItemType::Weapon, c.unlockBy, c.total);
  AddCatalogue({Item(0, ItemType::Skin, UnlockConditions::Default, 0)}, {item});
  DataController* data = LoadData();
  data->Data.LevelIndex = c.levelIndex;
  item->SetUCCurrent(c.ownProgress);
  EXPECT_EQ(item->UCCurrent(), c.shownProgress);
  EXPECT_EQ(item->IsUnlocked(), c.unlocked);
}

// With no DataController there is no saved level to read, so a Level item falls back to its own
// progress: 12 against a target of 10 unlocks it.
TEST_F(CatalogueTest, LevelItemReadsItsOwnProgressWithoutSavedData) {
  auto item = Item(0, ItemType::Weapon, UnlockConditions::Level, 10);
  item->SetUCCurrent(12);
  EXPECT_EQ(item->UCCurrent(), 12);
  EXPECT_TRUE(item->IsUnlocked());
}

TEST_F(CatalogueTest, VideosRaiseTheItemAndTheSavedListTogether) {
  auto video = Item(1, ItemType::Skin, UnlockConditions::VideoReward, 3);
  AssetController* catalogue =
      AddCatalogue({Item(0, ItemType::Skin, UnlockConditions::Default, 0), video}, {});
  DataController* data = LoadData();
  for (int watched = 1; watched <= 3; ++watched) {
    // Each round asks for one more than the item shows, as one watched video would: 1, 2, then 3,
    // which meets the target. The last argument asks for the saved list and the store to be
    // updated too.
    catalogue->UpdateSkinItemUC(1, video->UCCurrent() + 1, true);
    EXPECT_EQ(video->UCCurrent(), watched);
    EXPECT_EQ(video->IsUnlocked(), watched == 3) << watched << " videos";
    EXPECT_EQ(data->Data.SkinUnlockProgress, (std::vector<int>{0, watched}));
    // Comparing the store's text with the data in memory shows that the write came after the list
    // was changed; a save made before the change would lag one step behind.
    EXPECT_EQ(Stored(kDataKey), data->Data.ToJson()) << "each step is saved";
  }
}

TEST_F(CatalogueTest, ProgressNeverGoesDownAndUnknownItemsAreIgnored) {
  auto coin = Item(0, ItemType::Weapon, UnlockConditions::Coin, 500);
  AssetController* catalogue =
      AddCatalogue({Item(0, ItemType::Skin, UnlockConditions::Coin, 1)},
                   {coin, Item(1, ItemType::Weapon, UnlockConditions::Coin, 9)});
  DataController* data = LoadData();
  data->Data.Coin = 600;
  // The shop's purchase: it pays, then raises the progress to the price.
  data->Data.Coin -= coin->UCTotal;
  // The update does not charge anything itself. The caller has paid already, 600 - 500 = 100, and
  // the coins must still be 100 afterwards.
  catalogue->UpdateWeaponItemUC(0, coin->UCTotal, true);
  EXPECT_EQ(data->Data.Coin, 100);
  EXPECT_EQ(data->Data.HeadsetUnlockProgress, (std::vector<int>{500, 0}));
  EXPECT_TRUE(coin->IsUnlocked());

  // A value below the present progress leaves both sides alone: 20 against 500 keeps 500 in the
  // item and in the saved list.
  catalogue->UpdateWeaponItemUC(0, 20, true);
  EXPECT_EQ(coin->UCCurrent(), 500);
  EXPECT_EQ(data->Data.HeadsetUnlockProgress, (std::vector<int>{500, 0}));

  // The stored text is kept so that the two updates with unknown ids, 7 and -1, can be shown to
  // write nothing, even though they ask for a save.
  const std::string before = Stored(kDataKey);
  catalogue->UpdateWeaponItemUC(7, 1, true);
  catalogue->UpdateSkinItemUC(-1, 1, true);
  EXPECT_EQ(Stored(kDataKey), before);
  // The count covers the whole test so far, so it also shows that the refused step down to 20
  // logged nothing.
  EXPECT_EQ(problems.size(), 2u) << "each ignored update is logged";

  // Without saving the item shows the progress and the saved list does not have it.
  catalogue->UpdateWeaponItemUC(1, 4, false);
  EXPECT_EQ(catalogue->HeadsetItems.at(1)->UCCurrent(), 4);
  EXPECT_EQ(data->Data.HeadsetUnlockProgress, (std::vector<int>{500, 0}));
}

// UnlockItem and UnlockSkin lift the progress to the item's target whatever its condition is; here
// a Coin item goes to 250 and a ComingSoon item to 4. The progress is saved before the selection
// changes, so the store still names the old item while the data in memory names the new one.
TEST_F(CatalogueTest, UnlockRaisesToTheTargetThenSelectsWithoutSavingTheSelection) {
  AssetController* catalogue =
      AddCatalogue({Item(0, ItemType::Skin, UnlockConditions::Default, 0),
                    Item(1, ItemType::Skin, UnlockConditions::ComingSoon, 4)},
                   {Item(0, ItemType::Weapon, UnlockConditions::Default, 0),
                    Item(1, ItemType::Weapon, UnlockConditions::Coin, 250)});
  DataController* data = LoadData();
  catalogue->UnlockItem(*catalogue->HeadsetItems.at(1));
  EXPECT_TRUE(catalogue->HeadsetItems.at(1)->IsUnlocked());
  EXPECT_EQ(data->Data.HeadsetID, 1);
  // The comma in the searched text ends the number, so only the exact value 0 matches. The search
  // also depends on the JSON being written without spaces.
  EXPECT_NE(Stored(kDataKey).find(R"("HeadsetID":0,)"), std::string::npos)
      << "the selection waits for the next save";
  EXPECT_NE(Stored(kDataKey).find(R"("HeadsetUnlockProgress":[0,250])"), std::string::npos);
  catalogue->UnlockSkin(1);
  EXPECT_EQ(data->Data.SkinID, 1);
  EXPECT_EQ(data->Data.SkinUnlockProgress, (std::vector<int>{0, 4}));
}

TEST_F(CatalogueTest, ComparerPutsUnlockedThenLowerLimitThenCheaperFirst) {
  // In test mode the locked items of the table would count as unlocked and its cases would no
  // longer hold.
  SetTestMode(false);
  // An item counts as unlocked when its progress equals its target. The targets used here are at
  // least 1, so progress 0 leaves the item locked.
  auto make = [](bool unlocked, int levelLimit, int total) {
    auto item = Item(0, ItemType::Skin, UnlockConditions::Coin, total, levelLimit);
    item->SetUCCurrent(unlocked ? total : 0);
    return item;
  };
  struct Case {
    std::shared_ptr<ShopItemData> x, y;
    int expected;
  };
  // A result of -1 puts x before y and 1 puts it after. Between two locked items x goes first if
  // either its level limit or its target is lower: limit 5 with target 1 against limit 2 with
  // target 900 gives -1 through the target. With limit 5 and target 900 against 2 and 100 neither
  // is lower, so the result is 1.
  const Case cases[] = {
      {make(true, 9, 900), make(false, 0, 1), -1},  // unlocked first, whatever else
      {make(false, 0, 1), make(true, 9, 900), 1},
      {make(true, 0, 1), make(true, 0, 1), -1},  // two unlocked: the first stays first
      {make(false, 2, 900), make(false, 5, 1), -1},
      {make(false, 5, 1), make(false, 2, 900), -1},  // lower target wins when the limit does not
      {make(false, 5, 900), make(false, 2, 100), 1},
      {make(false, 3, 100), make(false, 3, 100), 1},  // equal: never 0
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(AssetController::ShopItemComparer(*cases[i].x, *cases[i].y), cases[i].expected)
        << "case " << i;
  }
}

// An item enters ListItemsToUnlock because of a LevelLimit above 0, not because of its condition;
// the items here are all Coin items. The limits 4, 2 and 3 stay in list order, skins before
// weapons, and are not sorted. The third skin repeats ID 1: it is still listed, but SkinItems
// keeps the first holder of the ID and the clash is logged.
TEST_F(CatalogueTest, RegistrationListsLevelItemsSkinsFirstAndFlagsBrokenIds) {
  AssetController* catalogue =
      AddCatalogue({Item(0, ItemType::Skin, UnlockConditions::Coin, 1, 4),
                    Item(1, ItemType::Skin, UnlockConditions::Coin, 1),
                    Item(1, ItemType::Skin, UnlockConditions::Coin, 1, 2)},
                   {Item(0, ItemType::Weapon, UnlockConditions::Coin, 1, 3)});
  ASSERT_EQ(catalogue->ListItemsToUnlock.size(), 3u);
  EXPECT_EQ(catalogue->ListItemsToUnlock[0], catalogue->ListSkinItemData[0]);
  EXPECT_EQ(catalogue->ListItemsToUnlock[1], catalogue->ListSkinItemData[2]);
  EXPECT_EQ(catalogue->ListItemsToUnlock[2], catalogue->ListHeadsetItemData[0]);
  EXPECT_EQ(catalogue->SkinItems.at(1), catalogue->ListSkinItemData[1]) << "the first keeps it";
  EXPECT_EQ(catalogue->SkinItems.size(), 2u);
  EXPECT_FALSE(problems.empty());
}

// A new item takes the next position as its ID, a target of 1 and the picture of the last item in
// its list. The first weapon has no item before it, so its picture slot stays null.
TEST_F(CatalogueTest, AddAndRemoveEditItemAndPictureTogether) {
  AssetController* catalogue = AddCatalogue(2, 0);
  auto picture = std::make_shared<engine::Sprite>();
  catalogue->ListSkinSprites.back() = picture;
  catalogue->AddSkin();
  ASSERT_EQ(catalogue->ListSkinItemData.size(), 3u);
  const ShopItemData& added = *catalogue->ListSkinItemData.back();
  EXPECT_EQ(added.ID, 2);
  EXPECT_EQ(added.Type, ItemType::Skin);
  EXPECT_EQ(added.UCTotal, 1);
  EXPECT_EQ(added.AvatarSprite, picture);
  EXPECT_EQ(catalogue->ListSkinSprites,
            (std::vector<std::shared_ptr<engine::Sprite>>{nullptr, picture, picture}));
  catalogue->AddWeapon();
  EXPECT_EQ(catalogue->ListHeadsetItemData.back()->Type, ItemType::Weapon);
  EXPECT_EQ(catalogue->ListHeadsetSprites, (std::vector<std::shared_ptr<engine::Sprite>>{nullptr}));

  // Removal takes the item and its picture slot together and does not renumber the rest, so the
  // list now starts with ID 1.
  catalogue->RemoveSkin(0);
  EXPECT_EQ(catalogue->ListSkinItemData.size(), 2u);
  EXPECT_EQ(catalogue->ListSkinItemData.front()->ID, 1);
  EXPECT_EQ(catalogue->ListSkinSprites.size(), 2u);
  // There is no weapon 5, so nothing is removed.
  catalogue->RemoveWeapon(5);
  EXPECT_EQ(catalogue->ListHeadsetItemData.size(), 1u);
}

TEST_F(CatalogueTest, ACopyCarriesEveryItemMemberAndItsOwnProgress) {
  AssetController* original = AddAuthoredCatalogue();
  ShopItemData& level = *original->ListSkinItemData[3];
  ASSERT_EQ(level.UnlockBy, UnlockConditions::Level);
  // The live level is set to 30 and the item's own progress to 4, so a copy made from the shown
  // progress would carry 30 and be caught at the end.
  LoadData()->Data.LevelIndex = 30;
  level.SetUCCurrent(4);
  engine::SceneObject* copy = engine::Instantiate(original->Owner());
  ASSERT_TRUE(copy);
  const AssetController* copied = copy->GetComponent<AssetController>();
  ASSERT_EQ(copied->ListSkinItemData.size(), original->ListSkinItemData.size());
  // Pictures are compared as pointers: the copy shares them with the original, while its item
  // records must be separate objects.
  EXPECT_EQ(copied->ListHeadsetSprites, original->ListHeadsetSprites);
  for (size_t i = 0; i < original->ListHeadsetItemData.size(); ++i) {
    const ShopItemData& a = *original->ListHeadsetItemData[i];
    const ShopItemData& b = *copied->ListHeadsetItemData[i];
    EXPECT_NE(&a, &b) << "a copy has records of its own";
    // A member added to ShopItemData has to be added to both ties, or a copy that loses it would
    // go unnoticed here.
    EXPECT_EQ(std::tie(a.ID, a.Type, a.AvatarSprite, a.UnlockBy, a.LevelLimit, a.AttackRange,
                       a.UCTotal, a.UCDesc),
              std::tie(b.ID, b.Type, b.AvatarSprite, b.UnlockBy, b.LevelLimit, b.AttackRange,
                       b.UCTotal, b.UCDesc))
        << "weapon " << i;
  }
  EXPECT_EQ(copied->ListSkinItemData[3]->OwnProgress(), 4) << "not the live level";
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// The persistent root as a scene author might order it: the saved data above the catalogue.
TEST_F(CatalogueTest, SavedDataFindsTheCatalogueWhicheverWakesFirst) {
  // A load on an empty store writes this marker itself, so with it in place the store looks like
  // one that has been loaded before.
  Prefs::SetInt(PreferenceKeys::ResetMarker, 0);
  // Two values for three skins: the load must keep them and fill the third with 0.
  Prefs::SetString(kDataKey, R"({"SkinUnlockProgress":[0,2]})");
  std::string error;
  // Data stands before Catalogue on purpose, so the loader comes first in the tree. UnlockBy is
  // given both as a name and as a number, and 2 must read as Level.
  auto scene = engine::Template::Parse(R"({"name": "Root", "children": [
      {"name": "Data", "components": [{"type": "DataController"}]},
      {"name": "Catalogue", "components": [{"type": "AssetController",
        "ListSkinSprites": [null, null, null],
        "ListSkinItemData": [{"ID": 0, "Type": "Skin", "UnlockBy": "Default", "UCTotal": 0},
                             {"ID": 1, "UnlockBy": "VideoReward", "UCTotal": 2},
                             {"ID": 2, "UnlockBy": 2, "UCTotal": 3}]}]}]})",
                                       "Root.json", &error);
  ASSERT_TRUE(scene) << error;
  ASSERT_TRUE(engine::Instantiate(*scene));
  AssetController* catalogue = AssetController::Instance();
  ASSERT_TRUE(catalogue);
  ASSERT_TRUE(DataController::Instance());
  EXPECT_EQ(DataController::Instance()->Data.SkinUnlockProgress, (std::vector<int>{0, 2, 0}));
  EXPECT_TRUE(catalogue->SkinItems.at(1)->IsUnlocked()) << "the stored progress reached it";
  EXPECT_EQ(catalogue->SkinItems.at(2)->UnlockBy, UnlockConditions::Level);
  EXPECT_EQ(catalogue->SkinItems.size(), 3u) << "registered once, not twice";
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CatalogueTest, BrokenCatalogueFilesLeaveAnEmptyShopAndSayWhere) {
  engine::testing::TempDir assets;
  std::filesystem::create_directories(assets.Path() + "/catalogue");
  // The assets directory is shared by the whole process, so the old one is kept and put back at
  // the end for the tests that run later.
  const std::string sourceAssets = engine::Resources::AssetsDir();
  engine::Resources::SetAssetsDir(assets.Path());
  struct Case {
    const char* text;  // nullptr: no file at all
    const char* mentions;
  };
  // The message has to lead an author to the spot: the misspelt member by its name, a bad value or
  // picture by its list and index, such as ListSkinItemData[0].UnlockBy.
  const Case cases[] = {
      {nullptr, "not found"},
      {R"({"ListSkinItemData": [)", "expected a JSON object"},
      {R"({"ListSkinItemData": [{"ID": 0, "UCTotl": 5}]})", "unknown item member 'UCTotl'"},
      {R"({"ListSkinItemData": [{"ID": 0, "UnlockBy": "Gems"}]})",
       "ListSkinItemData[0].UnlockBy: expected one of Coin, VideoReward"},
      {R"({"ListSkinItemData": [{"ID": 0}], "ListSkinSprites": ["catalogue/NoSuchPicture"]})",
       "ListSkinSprites[0]"},
      {R"({"ListSkins": []})", "unknown member 'ListSkins'"},
  };
  for (const Case& c : cases) {
    const std::string file = assets.Path() + "/catalogue/Broken.json";
    std::filesystem::remove(file);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the catalogue reads it.
    if (c.text) std::ofstream(file) << c.text;
    // Cleared for each case, because exactly one message per broken file is expected below.
    problems.clear();
    AssetController* catalogue =
        AddCatalogueWith([](AssetController& added) { added.catalogue = "catalogue/Broken"; });
    // Loading is all or nothing. In the picture case the item itself is valid, yet the item list
    // must stay empty too.
    EXPECT_TRUE(catalogue->ListSkinItemData.empty() && catalogue->ListSkinSprites.empty() &&
                catalogue->SkinItems.empty())
        << "nothing half-read of " << (c.text ? c.text : "no file");
    ASSERT_EQ(problems.size(), 1u) << (c.text ? c.text : "no file");
    EXPECT_NE(problems[0].find(c.mentions), std::string::npos) << problems[0];
  }
  engine::Resources::SetAssetsDir(sourceAssets);
}

}  // namespace
}  // namespace flingblade::testing
