// Clips and controllers read from asset files, and an animator built from a template.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Writes a small tree of JSON assets into a temporary folder and points Resources at it, so the
// tests go through the same path-based loading as real assets. Tests may add more files with Write
// before they load them.
class AnimAssetsTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration: previousAssets_ saves the old
  // folder before the body changes it, and folder_ must exist before assets_ takes its path.
  AnimAssetsTest() : previousAssets_(Resources::AssetsDir()), assets_(folder_.Path()) {
    RegisterAnimTypes();
    Write("anim/idle", R"({"loop": true, "length": 1})");
    Write("anim/attack", R"({"length": 0.5})");
    Write("anim/attack_heavy", R"({"length": 0.9})");
    Write("animators/enemy", R"({"parameters": [{"name": "InRange", "type": "trigger"}],
        "layers": [{"states": [{"name": "Idle", "clip": "anim/idle"},
                               {"name": "AttackRange", "clip": "anim/attack"}],
                    "transitions": [{"from": "Idle", "to": "AttackRange",
                                     "conditions": [{"parameter": "InRange"}]}]}]})");
    // The key "attack" is the name of the clip to replace, which comes from the last part of its
    // path, anim/attack.
    Write("animators/enemy_heavy",
          R"({"base": "animators/enemy", "clips": {"attack": "anim/attack_heavy"}})");
    // Each ring file names the other as its base, so following the bases never reaches a file with
    // layers.
    Write("animators/ring_a", R"({"base": "animators/ring_b"})");
    Write("animators/ring_b", R"({"base": "animators/ring_a"})");
    // Clearing the cache keeps an asset loaded earlier under the same path from hiding the file
    // just written.
    Resources::ClearCache();
    Resources::SetAssetsDir(assets_.string());
  }
  ~AnimAssetsTest() override {
    Resources::SetAssetsDir(previousAssets_);
    Resources::ClearCache();
  }

  void Write(const std::string& path, const std::string& text) {
    const auto file = assets_ / (path + ".json");
    // An ofstream does not create folders, so "anim" and "animators" have to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(file) << text;
  }

  testing::HeadlessEngine engine_;
  std::string previousAssets_;
  // A folder of its own: test runs of other checkouts on the same machine write theirs too.
  testing::TempDir folder_;
  std::filesystem::path assets_;
};

TEST_F(AnimAssetsTest, ControllersAndOverridesLoadWithTheirClips) {
  std::string error;
  const auto enemy = Resources::Load<RuntimeAnimatorController>("animators/enemy", &error);
  ASSERT_TRUE(enemy) << error;
  EXPECT_EQ(enemy->Graph().name, "enemy");
  ASSERT_EQ(enemy->AnimationClips().size(), 2u);
  EXPECT_EQ(enemy->AnimationClips()[1]->Name(), "attack");

  const auto heavy = Resources::Load<RuntimeAnimatorController>("animators/enemy_heavy", &error);
  ASSERT_TRUE(heavy) << error;
  // Comparing addresses shows that the override hands out its base's graph itself, and that the
  // base is the instance loaded above and not a second one.
  EXPECT_EQ(&heavy->Graph(), &enemy->Graph());
  EXPECT_EQ(heavy->AnimationClips()[0]->Name(), "idle");
  // The replacement keeps the position of the clip it replaces, index 1 here.
  EXPECT_EQ(heavy->AnimationClips()[1]->Name(), "attack_heavy");
}

TEST_F(AnimAssetsTest, ATemplateAnimatorPlaysItsController) {
  const auto prefab = Template::Parse(
      R"({"name": "Thrower", "components": [{"type": "Animator",
          "controller": "animators/enemy_heavy", "speed": 2}]})",
      "Thrower.json", nullptr);
  ASSERT_TRUE(prefab);
  SceneObject* thrower = Instantiate(*prefab);
  ASSERT_TRUE(thrower);
  auto* animator = thrower->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  EXPECT_FLOAT_EQ(animator->Speed(), 2.0f);
  engine_.Step();
  // The layer names no default state, so the first one listed is where it starts.
  EXPECT_TRUE(animator->IsName("Idle"));
  animator->SetTrigger("InRange");
  // This step takes the transition and leaves AttackRange at time 0, so the three steps below are
  // the ones that count: 0.1 s of 0.9 s, about 0.111.
  engine_.Step();
  EXPECT_TRUE(animator->IsName("AttackRange"));
  engine_.Step(3);
  // The heavy clip's 0.9 s at twice the speed, 3 frames of 2/60 s after the transition.
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 3 * 2.0 / 60 / 0.9, 1e-5);
}

TEST_F(AnimAssetsTest, BrokenAssetsNameTheFileAndTheField) {
  Write("animators/typo", R"({"parameters": [], "layers": [{"states": [{"name": "Idle"}],
      "transitions": [{"from": "Idle", "to": "Atack", "exitTime": 1}]}]})");
  Write("animators/no_param", R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Run"}],
      "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "fast"}]}]}]})");
  // With neither a condition nor an exit time the transition would have nothing to wait for, so
  // the loader refuses it.
  Write("animators/always", R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Run"}],
      "transitions": [{"from": "Idle", "to": "Run"}]}]})");
  Write("animators/no_clip",
        R"({"layers": [{"states": [{"name": "Idle", "clip": "anim/gone"}]}]})");
  // The layers are empty too, yet the expected error has to name the parameter's type.
  Write("animators/bad_kind", R"({"parameters": [{"name": "x", "type": "float"}], "layers": []})");
  Write("animators/empty", R"({"layers": []})");
  // The base plays "idle" and "attack"; a replacement for "run" would have no effect, so it counts
  // as an error.
  Write("animators/bad_override", R"({"base": "animators/enemy", "clips": {"run": "anim/idle"}})");
  Write("animators/not_json", "{ layers: ");
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"animators/typo", "layers[0].transitions[0].to: no state 'Atack'"},
      {"animators/no_param",
       "layers[0].transitions[0].conditions[0].parameter: no parameter 'fast'"},
      {"animators/always",
       "layers[0].transitions[0]: a transition needs conditions or an exit time"},
      {"animators/no_clip", "layers[0].states[0].clip"},
      {"animators/bad_kind", "parameters[0].type"},
      {"animators/empty", "layers: a controller needs at least one layer"},
      {"animators/bad_override", "clips.run: the base controller plays no clip of that name"},
      {"animators/ring_a", "is its own base"},
      {"animators/not_json", "not valid JSON"},
      {"animators/absent", "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh string for each case, so a message left by the previous one cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(Resources::Load<RuntimeAnimatorController>(c.path, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
