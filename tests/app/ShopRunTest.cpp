// A player with 400 coins opens the shop from the home screen, buys the axe, goes back and
// throws it: the game executable run headless on the committed pointer script
// tests/app/data/buy-and-throw.jsonl, read back from its trace.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "flow/Constants.h"
#include "flow/PreferenceKeys.h"
#include "platform/core/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace flingblade {
namespace {

TEST(ShopRunTest, TheBoughtWeaponIsPaidStoredAndThrown) {
  engine::testing::TempDir dir;
  const std::string data = dir.Path() + "/data";
  ASSERT_TRUE(engine::PreferenceStore::Open(data));
  engine::PreferenceStore::SetInt(PreferenceKeys::ResetMarker, 0);
  engine::PreferenceStore::SetString(Constants::PackageName + ".gamedata",
                                     R"({"Coin": 400, "LevelIndex": 1})");
  ASSERT_TRUE(engine::PreferenceStore::Save());
  engine::PreferenceStore::Close();

  const std::string trace = dir.Path() + "/t.jsonl";
  const std::string command = std::string(FLINGBLADE_BINARY_DIR) + "/game --headless --data-dir " +
                              data + " --frames 700 --trace " + trace + " --input " +
                              FLINGBLADE_SOURCE_DIR + "/tests/app/data/buy-and-throw.jsonl 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  char buffer[4096];
  while (fread(buffer, 1, sizeof buffer, pipe) > 0) {
  }
  ASSERT_EQ(pclose(pipe), 0);

  nlohmann::json bought, thrown;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json entry = nlohmann::json::parse(line);
    if (entry["kind"] == "pref_written" && entry["key"] == Constants::PackageName + ".gamedata") {
      const nlohmann::json record = nlohmann::json::parse(entry["value"].get<std::string>());
      if (record["Coin"] == 100) bought = record;  // the last write of the purchase
    }
    if (entry["kind"] == "throw") thrown = entry;
  }
  ASSERT_FALSE(bought.is_null()) << "no record with the 300 coins paid";
  EXPECT_EQ(bought["HeadsetUnlockProgress"][1], 300);
  EXPECT_EQ(bought["HeadsetID"], 1) << "bought is equipped";
  ASSERT_FALSE(thrown.is_null()) << "no throw";
  EXPECT_EQ(thrown["weapon"], 1) << "the axe was thrown";
  EXPECT_EQ(thrown["spin"], true) << "and it spins as an axe does";
}

}  // namespace
}  // namespace flingblade
