// The level check on the shipped levels and on broken copies of the first one, one fault a copy.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameRun.h"
#include "tests/levels/EditedLevel.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the level_check tool as a command and judges it by its exit status and its printed text: 0
// with "is sound" for good assets, 1 with a line naming the file and object for a fault. The
// shipped assets are checked where they are. Broken ones are copies that AssetsWithEditedLevel
// makes in a temporary folder, so the source assets stay unchanged.
RunResult RunCheck(const std::string& assets) {
  return RunCommand(std::string(FLINGBLADE_BINARY_DIR) + "/tools/levels/level_check --assets-dir " +
                    assets);
}

TEST(LevelCheck, PassesOnTheShippedLevels) {
  const RunResult run = RunCheck(std::string(FLINGBLADE_SOURCE_DIR) + "/assets");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("is sound"), std::string::npos) << run.output;
}

// One fault and the edit that causes it. The expected text is searched for inside the whole
// output, so it may be just a part of the printed line.
struct BrokenLevel {
  const char* fault;
  std::function<void(Json&)> edit;
  const char* expected;  // the line the check prints for it
};

TEST(LevelCheck, NamesTheFileAndObjectOfEachFault) {
  // Several expected texts quote the shipped first level, such as the height -1.250000 and the
  // names Enemy_0 and Box_0, so changing those in Level_1.json means changing them here too.
  const BrokenLevel cases[] = {
      {"no level component", [](Json& l) { l["components"] = Json::array(); },
       "StageLevel/Level_1.json: Level_1: the root has no level component"},
      {"no player rig",
       [](Json& l) {
         // Child returns a reference into the level, so this assignment replaces the whole entry,
         // prefab included, with an object that has only a name.
         Json& rig = Child(l, "prefabs/player/PlayerRig");
         rig = {{"name", "Empty"}};
       },
       "StageLevel/Level_1.json: Level_1: no player rig"},
      {"no wall probe",
       [](Json& l) {
         // Assigns the complete overrides entry; the null clears the reference to the wall probe
         // while the touch control itself stays.
         Child(l, "prefabs/player/PlayerRig")["overrides"] = {
             {"TouchControl", {{"TouchController", {{"boxCheck", nullptr}}}}}};
       },
       "StageLevel/Level_1.json: Level_1/PlayerRig/TouchControl: the touch control has no wall "
       "probe"},
      {"no aim arrow",
       [](Json& l) {
         Child(l, "prefabs/player/PlayerRig")["overrides"] = {
             {"TouchControl", {{"TouchController", {{"directionOb", nullptr}}}}}};
       },
       "Level_1/PlayerRig/TouchControl: the touch control has no aim arrow"},
      {"markers at one height",
       [](Json& l) { Child(l, "MaxRight")["position"][1] = Child(l, "MaxLeft")["position"][1]; },
       "StageLevel/Level_1.json: Level_1/MaxRight: \"MaxRight\" at height -1.250000 leaves the "
       "camera no height"},
      {"no right marker", [](Json& l) { Child(l, "MaxRight")["tag"] = "Untagged"; },
       "Level_1: no \"MaxRight\" marker"},
      {"enemy without its tag", [](Json& l) { Child(l, "Enemy_0")["tag"] = "Untagged"; },
       "Level_1/Enemy_0: tagged \"Untagged\", not \"Enemy\""},
      {"enemy off its layer", [](Json& l) { Child(l, "Enemy_0")["layer"] = "Default"; },
       "Level_1/Enemy_0: a limb off the \"Enemy\" layer (layer 0)"},
      {"body not second",
       [](Json& l) {
         // Appended at the end, so the existing children keep their positions. Its tag and layer
         // match those of an enemy, which leaves the second child, Detection, as the thing to
         // complain about.
         l["children"].push_back({{"name", "Hollow"},
                                  {"tag", "Enemy"},
                                  {"layer", "Enemy"},
                                  {"components", {{{"type", "Enemy"}}}},
                                  {"children", {{{"name", "Armature"}}, {{"name", "Detection"}}}}});
       },
       "Level_1/Hollow/Detection: the second child holds no sliceable body (SliceTarget)"},
      {"a prop tagged as an enemy", [](Json& l) { Child(l, "Box_0")["tag"] = "Enemy"; },
       "Level_1/Box_0: tagged \"Enemy\" but has no enemy or boss component"},
      {"missing prefab", [](Json& l) { Child(l, "Box_0")["prefab"] = "prefabs/props/Crate"; },
       "StageLevel/Level_1.json: "},
      {"unresolved reference",
       [](Json& l) {
         // The reference names an object that the level does not have, and the check must repeat
         // that name in its output.
         Child(l, "prefabs/player/PlayerRig")["overrides"] = {
             {"TouchControl", {{"TouchController", {{"weapon", {{"ref", "nowhere"}}}}}}}};
       },
       "nowhere"},
  };
  for (const BrokenLevel& broken : cases) {
    // A new folder for each case, so every run sees the first level with a single edit.
    engine::testing::TempDir folder;
    const RunResult run = RunCheck(AssetsWithEditedLevel(folder.Path(), broken.edit));
    // EXPECT instead of ASSERT lets the remaining cases run after one has failed.
    EXPECT_EQ(run.status, 1) << broken.fault << "\n" << run.output;
    EXPECT_NE(run.output.find(broken.expected), std::string::npos)
        << broken.fault << ": expected \"" << broken.expected << "\" in\n"
        << run.output;
  }
}

TEST(LevelCheck, HoldsTheTemplatesToTheLevelLimit) {
  engine::testing::TempDir folder;
  // The edit does nothing; the call is made for the copy. StageLevel is copied rather than linked,
  // so the rename below does not reach the source folder.
  const std::string assets = AssetsWithEditedLevel(folder.Path(), [](Json&) {});
  const fs::path levels = fs::path(assets) / "StageLevel";
  // A single rename causes two faults: number 2 is now missing within the limit, and number 40
  // lies where no level number leads.
  fs::rename(levels / "Level_2.json", levels / "Level_40.json");
  const RunResult run = RunCheck(assets);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("StageLevel/Level_2.json: missing"), std::string::npos) << run.output;
  // Both faults must appear in the same run, so the check may not stop at the first one.
  EXPECT_NE(run.output.find("StageLevel/Level_40.json: never played"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace flingblade::testing
