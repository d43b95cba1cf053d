// The animator in a headless scene at 60 frames a second. A frame's step is the float 1/60, so
// times are chosen off the frame grid: an event at 0.31 s fires in the 19th frame of its state
// (18/60 = 0.300, 19/60 = 0.317).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "tests/anim/Turn.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

using testing::TurnAboutZ;

// Records the clip events it receives, with the frame they came in.
class EventProbe : public Component {
 public:
  // The frame is kept as an absolute count, so tests compare it with a count taken before they
  // step.
  void Hit(int strength) { hits.emplace_back(Time::FrameCount(), strength); }
  void Jump() {
    if (jumpTo.empty()) return;
    // Runs inside the animator's own event call, so the state changes while that frame's events
    // are still being handed out.
    Owner().GetComponent<Animator>()->Play(jumpTo);
  }

  std::vector<std::pair<long long, int>> hits;
  std::string jumpTo;
};

// Shared by most tests. An exit time of 1 means one full pass of the clip, so Attack goes back to
// Idle after 0.51 s. Dead has neither a clip nor a transition that starts from it by name, and
// "Any" matches whatever state is playing.
constexpr const char* kEnemyController = R"({
  "parameters": [{"name": "InRange", "type": "trigger"}, {"name": "IsDead", "type": "trigger"},
                 {"name": "isMove", "type": "bool"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "test/idle"}, {"name": "Walking", "clip": "test/walk"},
               {"name": "Attack", "clip": "test/attack"}, {"name": "Dead"}],
    "transitions": [
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "InRange"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Walking", "conditions": [{"parameter": "isMove", "value": true}]},
      {"from": "Walking", "to": "Idle", "conditions": [{"parameter": "isMove", "value": false}]},
      {"from": "Any", "to": "Dead", "conditions": [{"parameter": "IsDead"}]}]}]})";

// Puts a few clips into Resources under "test/" and builds the shared controller from them. Each
// call of MakeEnemy adds one more enemy to the scene and points arm_ and probe_ at the newest, so
// a test that needs an earlier one has to keep its pointers.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    RegisterAnimTypes();
    // Clip events name their function as text, so the probe's methods have to be registered under
    // the names the clips use.
    ComponentRegistry::Instance()
        .Register<EventProbe>("EventProbe")
        .Method("Hit", &EventProbe::Hit)
        .Method("Jump", &EventProbe::Jump);
    Log::SetListener([this](LogLevel level, const std::string& message) {
      // Info messages are left out, so that tests can count exactly the warnings they provoke.
      if (level != LogLevel::Info) warnings_.push_back(message);
    });
    // The arm turns 0 to 90 degrees over the idle second and the body rises 2 units.
    AddClip("idle", R"({"loop": true, "length": 1, "bones": {
        "Body/Arm": {"rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]},
        "Body": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}}})");
    AddClip("walk", R"({"loop": true, "length": 0.8})");
    // The length lies off the frame grid too: 30 frames make 0.500 s and 31 make 0.517 s. A single
    // key holds the arm at -30 degrees for the whole clip.
    AddClip("attack",
            R"({"length": 0.51, "events": [{"time": 0.31, "function": "Hit", "argument": 7}],
        "bones": {"Body/Arm": {"rotation": [{"time": 0, "value": [0, 0, -30]}]}}})");
    AddClip("heavy",
            R"({"length": 0.3, "events": [{"time": 0.2, "function": "Hit", "argument": 9}]})");
    // Comes last because its states refer to clips by their "test/" paths, which have to be in
    // Resources by then.
    enemy_ = MakeController(kEnemyController);
  }
  // Takes out the clips added under "test/", so the next test starts from its own.
  ~AnimatorTest() override { Resources::ClearCache(); }

  static std::shared_ptr<AnimationClip> AddClip(const std::string& name, const std::string& text) {
    std::string error;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(text), name, name + ".json", &error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(clip) << error;
    // The path gets the "test/" prefix while the clip keeps its bare name; overrides use the name,
    // controllers the path.
    Resources::Add<AnimationClip>("test/" + name, clip);
    return clip;
  }
  static std::shared_ptr<AnimatorController> MakeController(const std::string& text) {
    std::string error;
    auto controller =
        AnimatorController::FromJson(nlohmann::json::parse(text), "test", "test.json", &error);
    EXPECT_TRUE(controller) << error;
    return controller;
  }

  // An enemy root with Body and Body/Arm, the animator and the event probe on the root.
  Animator* MakeEnemy(std::shared_ptr<RuntimeAnimatorController> controller) {
    SceneObject* root = CreateObject("Enemy");
    // The inner call makes Body under the root, the outer one Arm under Body. The clips address
    // bones as "Body" and "Body/Arm" from the animator's object, so names and nesting have to
    // match.
    arm_ = CreateObject("Arm", &CreateObject("Body", &root->GetTransform())->GetTransform());
    probe_ = root->AddComponent<EventProbe>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(std::move(controller));
    return animator;
  }

  // The state of layer 0 after each of the next frames.
  std::vector<std::string> StatesOver(Animator& animator, int frames) {
    std::vector<std::string> states;
    for (int i = 0; i < frames; ++i) {
      engine_.Step();
      // Index i holds the state after frame i + 1, so states[0] belongs to the first frame.
      states.push_back(animator.GetCurrentStateName());
    }
    return states;
  }

  testing::HeadlessEngine engine_;
  std::shared_ptr<AnimatorController> enemy_;
  SceneObject* arm_ = nullptr;
  EventProbe* probe_ = nullptr;
  std::vector<std::string> warnings_;
};

TEST_F(AnimatorTest, TriggerPlaysTheAttackWhoseEventFiresOnceThenItReturns) {
  Animator* animator = MakeEnemy(enemy_);
  engine_.Step();
  EXPECT_TRUE(animator->IsName("Idle"));
  // Taken before the steps, so frame n of the run has the count start + n.
  const long long start = Time::FrameCount();
  animator->SetTrigger("InRange");
  const std::vector<std::string> states = StatesOver(*animator, 120);
  // Frame 1 takes the transition; the attack's 0.31 s pass in frame 1 + 19; its 0.51 s in 1 + 31.
  EXPECT_EQ(states[0], "Attack");
  ASSERT_EQ(probe_->hits.size(), 1u);
  EXPECT_EQ(probe_->hits[0], std::make_pair(start + 20, 7));
  // Index 30 is frame 31, 0.500 s into the attack; frame 32 reaches 0.517 s and passes the end at
  // 0.51 s.
  EXPECT_EQ(states[30], "Attack");
  EXPECT_EQ(states[31], "Idle");
  // The trigger was used up: the attack does not come back.
  for (size_t i = 31; i < states.size(); ++i) ASSERT_EQ(states[i], "Idle") << i;
}

TEST_F(AnimatorTest, ATriggerIsUsedOnceAndWaitsUntilATransitionNeedsIt) {
  struct Case {
    const char* name;
    int setAgainAtFrame;  // while the attack plays; 0 for never
    bool resetAfterwards;
    size_t attacks;
  };
  // No transition out of Attack asks for InRange, so a trigger set in frame 5 stays pending until
  // Idle is back and then starts a second attack. Setting it twice before a frame still leaves one
  // pending trigger.
  const Case cases[] = {
      {"set twice before a frame", 0, false, 1},
      {"set again during the attack", 5, false, 2},
      {"set again during the attack, then reset", 5, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Enemies of earlier cases stay in the scene, but each has its own probe, and probe_ is the
    // newest one's.
    Animator* animator = MakeEnemy(enemy_);
    animator->SetTrigger("InRange");
    animator->SetTrigger("InRange");
    // An attack takes 32 frames to get back to Idle, so 120 frames leave room for two and would
    // show a third.
    for (int frame = 1; frame <= 120; ++frame) {
      engine_.Step();
      if (frame == c.setAgainAtFrame) {
        animator->SetTrigger("InRange");
        if (c.resetAfterwards) animator->ResetTrigger("InRange");
      }
    }
    EXPECT_EQ(probe_->hits.size(), c.attacks);
  }
}

TEST_F(AnimatorTest, BoolsMoveBetweenStatesWhileTheyHold) {
  Animator* animator = MakeEnemy(enemy_);
  animator->SetBool("isMove", true);
  EXPECT_TRUE(animator->GetBool("isMove"));
  // 100 frames are 1.67 s, two full passes of the 0.8 s walk: neither the wrap of the loop nor the
  // transition into Walking uses up the bool.
  const std::vector<std::string> walking = StatesOver(*animator, 100);
  EXPECT_EQ(walking.front(), "Walking");
  EXPECT_EQ(walking.back(), "Walking");
  animator->SetBool("isMove", false);
  EXPECT_EQ(StatesOver(*animator, 1).back(), "Idle");
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesWhateverIsPlaying) {
  for (const char* from : {"Idle", "Walking", "Attack"}) {
    SCOPED_TRACE(from);
    Animator* animator = MakeEnemy(enemy_);
    animator->Play(from);
    animator->SetTrigger("IsDead");
    // 60 frames outlast the 0.51 s attack, so if the trigger were ignored that case would end in
    // Idle.
    EXPECT_EQ(StatesOver(*animator, 60).back(), "Dead");
  }
}

TEST_F(AnimatorTest, EventsFireOncePerPassOfALoopInTheFrameThatReachesThem) {
  AddClip("tick",
          R"({"loop": true, "length": 0.25, "events": [{"time": 0.11, "function": "Hit"}]})");
  AddClip("blur",
          R"({"loop": true, "length": 0.005, "events": [{"time": 0.001, "function": "Hit"}]})");
  const auto ticking =
      MakeController(R"({"layers": [{"states": [{"name": "Tick", "clip": "test/tick"}]}]})");
  const auto blurring =
      MakeController(R"({"layers": [{"states": [{"name": "Blur", "clip": "test/blur"}]}]})");
  struct Case {
    const char* name;
    std::shared_ptr<AnimatorController> controller;
    float speed;
    float timeScale;
    int frames;
    std::vector<long long> frameOfEachHit;  // counted from the first frame of the run
  };
  // Speed and time scale both multiply the step, so the formula below is divided by their product.
  // At twice the speed the first pass is at 6.6 / 2 = 3.3, frame 4; at half the time scale it is
  // at 6.6 / 0.5 = 13.2, frame 14.
  const Case cases[] = {
      // Passes at 0.11 + 0.25 k s: frame ceil(60 (0.11 + 0.25 k)).
      {"plain", ticking, 1.0f, 1.0f, 60, {7, 22, 37, 52}},
      {"twice the speed", ticking, 2.0f, 1.0f, 30, {4, 11, 19, 26}},
      {"half the time scale", ticking, 1.0f, 0.5f, 120, {14, 44, 74, 104}},
      // Passes every 5 ms: 4 in the first frame (1, 6, 11, 16 ms), 3 in each next one.
      {"several passes in a frame", blurring, 1.0f, 1.0f, 3, {1, 1, 1, 1, 2, 2, 2, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, so the half scale does not carry over into the next one.
    Time::SetTimeScale(c.timeScale);
    Animator* animator = MakeEnemy(c.controller);
    animator->SetSpeed(c.speed);
    // No step comes before this: the default state plays from the first frame, with no frame spent
    // on a transition.
    const long long start = Time::FrameCount();
    engine_.Step(c.frames);
    std::vector<long long> frames;
    for (const auto& [frame, strength] : probe_->hits) frames.push_back(frame - start);
    EXPECT_EQ(frames, c.frameOfEachHit);
    // The hits have been compared by now, so the extra step cannot change the result of this case.
    Destroy(&animator->Owner());
    engine_.Step();
  }
}

TEST_F(AnimatorTest, EventsAtTheStartAndAtTheEndOfAClipFireOnce) {
  // The two times are the borders of the clip, where a time window open at the wrong end would
  // skip an event or fire it twice.
  AddClip("swing", R"({"length": 0.51, "events": [{"time": 0, "function": "Hit", "argument": 1},
                                                  {"time": 0.51, "function": "Hit", "argument": 2}]})");
  const auto swinging = MakeController(R"({"parameters": [{"name": "go", "type": "trigger"}],
      "layers": [{"states": [{"name": "Idle"}, {"name": "Swing", "clip": "test/swing"}],
                  "transitions": [{"from": "Idle", "to": "Swing", "conditions": [{"parameter": "go"}]},
                                  {"from": "Swing", "to": "Idle", "exitTime": 1}]}]})");
  Animator* animator = MakeEnemy(swinging);
  const long long start = Time::FrameCount();
  animator->SetTrigger("go");
  const std::vector<std::string> states = StatesOver(*animator, 60);
  // Frame 1 enters the swing; its first step is frame 2; its end passes in frame 1 + 31, which
  // also leaves it: the event comes before the exit.
  const std::vector<std::pair<long long, int>> expected{{start + 2, 1}, {start + 32, 2}};
  EXPECT_EQ(probe_->hits, expected);
  EXPECT_EQ(states[30], "Swing");
  EXPECT_EQ(states[31], "Idle");
}

TEST_F(AnimatorTest, TheOverrideReplacesJustTheNamedClip) {
  auto heavy = std::make_shared<AnimatorOverrideController>(enemy_);
  // SetClip looks for a clip of that name among those the base plays. For an unknown name it
  // returns false and leaves the list as it was, which the names below confirm.
  ASSERT_TRUE(heavy->SetClip("attack", Resources::Load<AnimationClip>("test/heavy")));
  EXPECT_FALSE(heavy->SetClip("no such clip", Resources::Load<AnimationClip>("test/heavy")));
  std::vector<std::string> names;
  for (const auto& clip : heavy->AnimationClips()) names.push_back(clip->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"idle", "walk", "heavy"}));

  Animator* plain = MakeEnemy(enemy_);
  // Kept now, because the next MakeEnemy points probe_ and arm_ at the second enemy.
  EventProbe* plainProbe = probe_;
  SceneObject* plainArm = arm_;
  Animator* overridden = MakeEnemy(heavy);
  engine_.Step(15);
  // Idle is the same clip on both: the arm has turned 90 degrees x 15/60 s.
  EXPECT_NEAR(TurnAboutZ(arm_->GetTransform().LocalRotation()), 22.5, 0.01);
  EXPECT_NEAR(TurnAboutZ(plainArm->GetTransform().LocalRotation()), 22.5, 0.01);
  plain->SetTrigger("InRange");
  overridden->SetTrigger("InRange");
  // One second covers both attacks. The argument tells which clip played: 7 comes from "attack", 9
  // from "heavy".
  engine_.Step(60);
  ASSERT_EQ(plainProbe->hits.size(), 1u);
  EXPECT_EQ(plainProbe->hits[0].second, 7);
  ASSERT_EQ(probe_->hits.size(), 1u);
  EXPECT_EQ(probe_->hits[0].second, 9);

  // An override of the override replaces what the inner one plays, by that clip's name.
  auto lighter = std::make_shared<AnimatorOverrideController>(heavy);
  EXPECT_TRUE(lighter->SetClip("heavy", Resources::Load<AnimationClip>("test/walk")));
  EXPECT_FALSE(lighter->SetClip("attack", Resources::Load<AnimationClip>("test/walk")));
  // "walk" now serves both Walking and Attack, and the list holds it once.
  EXPECT_EQ(lighter->AnimationClips().size(), 2u);  // idle, walk
}

TEST_F(AnimatorTest, CopiesAndTemplatesKeepAnOverrideWrittenInline) {
  // Gives the base controller a path. A copy is made from written values, and an override can be
  // written when its base and clips can be named by path.
  Resources::Add<RuntimeAnimatorController>("test/enemy", enemy_);
  auto heavy = std::make_shared<AnimatorOverrideController>(enemy_);
  heavy->SetClip("attack", Resources::Load<AnimationClip>("test/heavy"));
  auto twice = std::make_shared<AnimatorOverrideController>(heavy);
  twice->SetClip("idle", Resources::Load<AnimationClip>("test/walk"));
  Animator* original = MakeEnemy(twice);
  SceneObject* copy = Instantiate(original->Owner());
  ASSERT_TRUE(copy);
  // The cast also shows that the copy still has an override and not a plain controller.
  const auto* copied = dynamic_cast<const AnimatorOverrideController*>(
      copy->GetComponent<Animator>()->Controller().get());
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, twice.get());
  std::vector<std::string> names;
  for (const auto& clip : copied->AnimationClips()) names.push_back(clip->Name());
  // "idle" became "walk", which Walking plays as well, so two names remain for three states with
  // clips.
  EXPECT_EQ(names, (std::vector<std::string>{"walk", "heavy"}));

  const auto prefab = Template::Parse(
      R"({"name": "Heavy", "components": [{"type": "Animator",
          "controller": {"base": "test/enemy", "clips": {"attack": "test/heavy"}}}]})",
      "Heavy.json", nullptr);
  ASSERT_TRUE(prefab);
  SceneObject* built = Instantiate(*prefab);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->GetComponent<Animator>()->Controller()->AnimationClips().back()->Name(),
            "heavy");
  // Checked here because the copy made next is expected to warn.
  EXPECT_TRUE(warnings_.empty());

  // What code made cannot be written: the copy goes without it, with a warning.
  SceneObject* bare = Instantiate(MakeEnemy(MakeController(kEnemyController))->Owner());
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->GetComponent<Animator>()->Controller());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("made by code"), std::string::npos);
}

TEST_F(AnimatorTest, BonesTakeTheSampledPoseAndBlendDuringATransition) {
  // Adds a duration to the transition from Idle to Attack. The search text is 12 characters long
  // and, with its closing brackets, matches that transition and not the parameter list, where a
  // comma follows "InRange".
  auto blended = MakeController(std::string(kEnemyController)
                                    .replace(std::string(kEnemyController).find("\"InRange\"}]}"),
                                             12, "\"InRange\"}], \"duration\": 0.2}"));
  Animator* animator = MakeEnemy(blended);
  SceneObject& body = arm_->GetTransform().Parent()->Owner();
  engine_.Step(15);
  EXPECT_NEAR(TurnAboutZ(arm_->GetTransform().LocalRotation()), 22.5, 0.01);
  // A quarter of the way through the second, a quarter of the 2 units.
  EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.5, 1e-4);

  animator->SetTrigger("InRange");
  engine_.Step();  // the blend starts from idle at 16 frames
  EXPECT_TRUE(animator->IsInTransition());
  // 16 frames of idle give 90 x 16/60 = 24 degrees. The blend is at its very start, so nothing of
  // the attack's -30 shows yet.
  EXPECT_NEAR(TurnAboutZ(arm_->GetTransform().LocalRotation()), 24.0, 0.01);
  engine_.Step(6);
  // Halfway through 0.2 s: idle (now at 22 frames, 33 degrees) and the attack's -30, evenly.
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(TurnAboutZ(arm_->GetTransform().LocalRotation()), (33.0 - 30.0) / 2, 0.05);
  // Twelve frames complete the 0.2 s blend. The attack itself runs for 0.51 s, so it is still
  // playing and now sets the pose alone.
  engine_.Step(6);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(TurnAboutZ(arm_->GetTransform().LocalRotation()), -30.0, 0.01);
}

TEST_F(AnimatorTest, PlayJumpsToAStateOnOneLayerOrOnAll) {
  AddClip("raise", R"({"bones": {"Body/Arm": {"rotation": [{"time": 0, "value": [0, 0, 80]}]}}})");
  // Both layers have a state called AttackRange, so one Play can reach both. Rest has no clip and
  // leaves the pose to the base layer.
  const auto layered = MakeController(R"({"layers": [
      {"name": "Base", "states": [{"name": "Idle", "clip": "test/idle"},
                                  {"name": "AttackRange", "clip": "test/attack"}]},
      {"name": "Upper", "weight": 0.5, "states": [{"name": "Rest"},
                                                 {"name": "AttackRange", "clip": "test/raise"}]}]})");
  Animator* animator = MakeEnemy(layered);
  engine_.Step(30);
  // The last argument is a normalized time: half of 0.51 s puts the base layer at 0.255 s. The
  // state changes at once, without a step, as the checks below need.
  animator->Play("AttackRange", Animator::kAllLayers, 0.5f);
  EXPECT_EQ(animator->GetCurrentStateName(0), "AttackRange");
  EXPECT_EQ(animator->GetCurrentStateName(1), "AttackRange");
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(0), 0.5, 1e-6);
  // From 0.255 s the event at 0.31 s is 4 frames away.
  const long long start = Time::FrameCount();
  engine_.Step(4);
  ASSERT_EQ(probe_->hits.size(), 1u);
  // Three frames reach 0.305 s and the fourth 0.322 s, which passes the event.
  EXPECT_EQ(probe_->hits[0].first, start + 4);
  // The upper layer lays its 80 degrees over the base's -30 at half weight.
  EXPECT_NEAR(TurnAboutZ(arm_->GetTransform().LocalRotation()), 25.0, 0.01);

  animator->Play("Idle", 0);
  const double idleTime = animator->GetCurrentNormalizedTime(0);
  animator->Play("Idle");  // already there: goes on undisturbed
  EXPECT_DOUBLE_EQ(animator->GetCurrentNormalizedTime(0), idleTime);
  // Upper has no state Idle, so a Play that names no layer leaves it alone, and gives no warning
  // as long as another layer knows the name.
  EXPECT_EQ(animator->GetCurrentStateName(1), "AttackRange");

  animator->Play("Nowhere");
  animator->Play("Nowhere");
  EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
  // The same unknown state asked for twice is reported once.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("no state 'Nowhere'"), std::string::npos);
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldStatesEvents) {
  // Both events have the same time and Jump is written first, so it must run first. It moves the
  // animator to Land, and the Hit due in the same frame must then be dropped.
  AddClip("leap", R"({"length": 1, "events": [{"time": 0.1, "function": "Jump"},
                                             {"time": 0.1, "function": "Hit", "argument": 1}]})");
  const auto leaping = MakeController(R"({"layers": [{"states": [
      {"name": "Leap", "clip": "test/leap"}, {"name": "Land", "clip": "test/walk"}]}]})");
  Animator* animator = MakeEnemy(leaping);
  probe_->jumpTo = "Land";
  // Half a second goes well past the events at 0.1 s. Land plays "walk", which has no events, so a
  // hit could come from nowhere but the old state.
  engine_.Step(30);
  EXPECT_TRUE(animator->IsName("Land"));
  EXPECT_TRUE(probe_->hits.empty());
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPlaceAndGoesOnWhenEnabled) {
  Animator* animator = MakeEnemy(enemy_);
  engine_.Step(15);
  animator->SetEnabled(false);
  engine_.Step(30);
  // 15 of the clip's 60 frames are 0.25; the 30 frames spent disabled add nothing.
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.25, 1e-6);
  EXPECT_NEAR(TurnAboutZ(arm_->GetTransform().LocalRotation()), 22.5, 0.01);
  animator->SetEnabled(true);
  engine_.Step(15);
  // Goes on from 0.25 by another 15 frames. Making up for the disabled time would have brought it
  // round to the start of the loop.
  EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5, 1e-6);
}

TEST_F(AnimatorTest, MistakesOfTheLevelAuthorAreWarnedOnceAndIgnored) {
  // Two mistakes in one clip: the probe has no method Vanish, and the enemy has no bone Tail.
  AddClip("stray",
          R"({"loop": true, "length": 0.1, "events": [{"time": 0.05, "function": "Vanish"}],
      "bones": {"Tail": {"rotation": [{"time": 0, "value": [0, 0, 10]}]}}})");
  const auto stray = MakeController(R"({"parameters": [{"name": "go", "type": "trigger"}],
      "layers": [{"states": [{"name": "Stray", "clip": "test/stray"}]}]})");
  Animator* animator = MakeEnemy(stray);
  // Repeated to show that each mistake is reported once. SetBool on "go" is one of them, because
  // that parameter is a trigger.
  for (int i = 0; i < 3; ++i) {
    animator->SetBool("nothing", true);
    animator->SetBool("go", true);
  }
  engine_.Step(60);  // ten passes of the clip
  // The order is that in which the mistakes are met: the two SetBool calls before any frame, then
  // the bone, then the event, which comes at 0.05 s of the clip.
  ASSERT_EQ(warnings_.size(), 4u);
  EXPECT_NE(warnings_[0].find("no parameter 'nothing'"), std::string::npos);
  EXPECT_NE(warnings_[1].find("'go' is a trigger"), std::string::npos);
  EXPECT_NE(warnings_[2].find("'Tail'"), std::string::npos);
  EXPECT_NE(warnings_[3].find("'Vanish'"), std::string::npos);

  // This animator never gets a controller: setting a trigger, playing a state and stepping must do
  // nothing, and the state name stays empty.
  auto* bare = CreateObject("Bare")->AddComponent<Animator>();
  bare->SetTrigger("InRange");
  bare->Play("Idle");
  engine_.Step();
  EXPECT_EQ(bare->GetCurrentStateName(), "");
}

}  // namespace
}  // namespace engine
