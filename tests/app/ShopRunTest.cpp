// A player with 400 coins in the shop of the game executable, run headless on the committed
// pointer scripts of tests/app/data/ and read back from its trace: buying the axe and throwing
// it, and watching a sandbox rewarded video towards the knife.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/Constants.h"
#include "flow/PreferenceKeys.h"
#include "platform/core/PreferenceStore.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace flingblade {
namespace {

class ShopRunTest : public ::testing::Test {
 protected:
  // The trace of a run from a store holding 400 coins, level 1 reached.
  std::vector<nlohmann::json> Run(const std::string& script, int frames) {
    const std::string data = dir.Path() + "/data";
    EXPECT_TRUE(engine::PreferenceStore::Open(data));
    engine::PreferenceStore::SetInt(PreferenceKeys::ResetMarker, 0);
    engine::PreferenceStore::SetString(kRecord, R"({"Coin": 400, "LevelIndex": 1})");
    EXPECT_TRUE(engine::PreferenceStore::Save());
    engine::PreferenceStore::Close();
    const std::string trace = dir.Path() + "/t.jsonl";
    const testing::RunResult run = testing::RunGame(
        "--headless --data-dir " + data + " --frames " + std::to_string(frames) + " --trace " +
        trace + " --input " + FLINGBLADE_SOURCE_DIR + "/tests/app/data/" + script);
    EXPECT_EQ(run.status, 0) << run.output;
    return testing::ReadTrace(trace);
  }
  // The progress record as last written.
  static nlohmann::json LastRecord(const std::vector<nlohmann::json>& trace) {
    nlohmann::json record;
    for (const auto& line : trace) {
      if (line["kind"] == "pref_written" && line["key"] == kRecord) {
        record = nlohmann::json::parse(line["value"].get<std::string>());
      }
    }
    return record;
  }

  static inline const std::string kRecord = Constants::PackageName + ".gamedata";
  engine::testing::TempDir dir;
};

TEST_F(ShopRunTest, TheBoughtAxeIsPaidStoredEquippedAndThrown) {
  const auto trace = Run("buy-and-throw.jsonl", 700);
  const nlohmann::json record = LastRecord(trace);
  ASSERT_FALSE(record.is_null());
  EXPECT_EQ(record["Coin"], 100) << "300 coins paid";
  EXPECT_EQ(record["HeadsetUnlockProgress"][1], 300);
  EXPECT_EQ(record["HeadsetID"], 1) << "bought is equipped";
  const auto thrown = std::find_if(trace.begin(), trace.end(),
                                   [](const nlohmann::json& l) { return l["kind"] == "throw"; });
  ASSERT_NE(thrown, trace.end()) << "no throw";
  EXPECT_EQ((*thrown)["weapon"], 1) << "the axe was thrown";
  EXPECT_EQ((*thrown)["spin"], true) << "and it spins as an axe does";
}

TEST_F(ShopRunTest, AWatchedRewardedVideoCountsTowardsTheKnife) {
  const auto trace = Run("watch-for-knife.jsonl", 1450);
  const bool rewarded = std::any_of(trace.begin(), trace.end(), [](const nlohmann::json& l) {
    return l.value("kind", "") == "ad_callback" && l.value("format", "") == "REWARDED" &&
           l.value("callback", "") == "reward_received";
  });
  EXPECT_TRUE(rewarded) << "the sandbox video played to its end";
  const nlohmann::json record = LastRecord(trace);
  ASSERT_FALSE(record.is_null());
  EXPECT_EQ(record["HeadsetUnlockProgress"][2], 1) << "one of the knife's two videos";
  EXPECT_EQ(record["HeadsetID"], 0) << "not yours yet";
  EXPECT_EQ(record["Coin"], 400);
}

}  // namespace
}  // namespace flingblade
