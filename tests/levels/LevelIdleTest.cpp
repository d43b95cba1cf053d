// The idle check on the first level as shipped, which a waiting player does not lose, and on a
// copy with a thrower who sees the player from the start, which he loses to the thrown knife.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameRun.h"
#include "tests/levels/EditedLevel.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

using Json = nlohmann::json;

struct IdleCase {
  const char* name;
  std::function<void(Json&)> edit;
  int status;
  const char* line;  // the start of the line the check prints for the level
};

TEST(LevelIdle, ReportsALevelLostToAWaitWithWhatKilledTheFighter) {
  const IdleCase cases[] = {
      {"as shipped", [](Json&) {}, 0, "Level_1: not lost in 20.0 s of waiting"},
      {"a thrower in sight of the start",
       [](Json& l) {
         Json& enemy = Child(l, "Enemy_0");
         enemy["prefab"] = "prefabs/enemies/Thrower";
         enemy["position"] = {-1.0, -2.0, 0};
         enemy["rotation"] = {0, -90, 0};
       },
       1, "Level_1: lost after "},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempDir folder;
    const RunResult run =
        RunCommand(std::string(FLINGBLADE_BINARY_DIR) + "/tools/levels/level_idle 1 --seconds 20" +
                   " --assets-dir " + AssetsWithEditedLevel(folder.Path(), c.edit));
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace flingblade::testing
