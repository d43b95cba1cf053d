/*
 * Builds clips from JSON text or directly and checks what they give back, with no scene or
 * animator involved. Sampling is tested on the curves of a parsed clip, and the mapping from state
 * time to clip time on clips made by their constructor. The remaining tests cover the sorting of
 * keys and events and the errors for malformed input.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "tests/anim/Turn.h"

namespace engine {
namespace {

using testing::TurnAboutZ;

// The text must be valid JSON, since json::parse throws otherwise. "clip" is the name used when
// the text gives none, and the path is what error messages quote.
std::shared_ptr<AnimationClip> Parse(const std::string& text, std::string* error = nullptr) {
  return AnimationClip::FromJson(nlohmann::json::parse(text), "clip", "anim/clip.json", error);
}

TEST(AnimationClip, SamplingInterpolatesBetweenTheKeysAround) {
  const auto clip = Parse(R"({"bones": {"Arm": {
      "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]},
                   {"time": 2, "value": [0, 0, 90]}, {"time": 3, "value": [0, 0, 350]},
                   {"time": 4, "value": [0, 0, 10]}],
      "position": [{"time": 1, "value": [0, 2, 0]}, {"time": 3, "value": [4, 0, 0]}]}}})");
  ASSERT_TRUE(clip);
  const BoneCurve& arm = clip->Curves()[0];
  struct Case {
    double time;
    double turn;
    glm::vec3 position;
  };
  // Rotation and position have keys of their own: at 0.25 s the arm already turns while the
  // position still holds its first key, which lies at 1 s.
  const Case cases[] = {
      {-1.0, 0.0, {0, 2, 0}},   // before the first key: the first key
      {0.25, 22.5, {0, 2, 0}},  // a quarter of the way to 90
      {1.0, 90.0, {0, 2, 0}},   // on a key
      {2.0, 90.0, {2, 1, 0}},   // halfway between the position keys
      {3.5, 0.0, {4, 0, 0}},    // 350 to 10 goes the short way, through 0, not through 180
      {9.0, 10.0, {4, 0, 0}},   // after the last key: the last key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(TurnAboutZ(AnimationClip::Sample(arm.rotations, c.time)), c.turn, 1e-3);
    const glm::vec3 position = AnimationClip::Sample(arm.positions, c.time);
    EXPECT_NEAR(position.x, c.position.x, 1e-5);
    EXPECT_NEAR(position.y, c.position.y, 1e-5);
  }
  EXPECT_DOUBLE_EQ(clip->Length(), 4.0);  // the last key, when no length is given
}

TEST(AnimationClip, LocalTimeWrapsALoopAndHoldsTheEndOfAPlainClip) {
  const AnimationClip loop("walk", 0.8, true);
  const AnimationClip once("attack", 0.8, false);
  struct Case {
    double stateTime;
    double loopTime;
    double onceTime;
  };
  // At 2.5 s the loop has made three passes of 0.8 s, 2.4 s together, which leaves 0.1 s; the
  // plain clip stays at its end, 0.8 s.
  for (const Case& c : {Case{0.2, 0.2, 0.2}, Case{1.0, 0.2, 0.8}, Case{2.5, 0.1, 0.8}}) {
    SCOPED_TRACE(c.stateTime);
    EXPECT_NEAR(loop.LocalTime(c.stateTime), c.loopTime, 1e-9);
    EXPECT_NEAR(once.LocalTime(c.stateTime), c.onceTime, 1e-9);
  }
}

TEST(AnimationClip, KeysAndEventsAreOrderedByTime) {
  // Keys and events are written latest first on purpose. Halfway between 0 and 40 degrees the
  // sample is 20, which needs the keys sorted.
  const auto clip = Parse(R"({"loop": true, "length": 2, "name": "Throw",
      "bones": {"": {"rotation": [{"time": 1, "value": [0, 0, 40]}, {"time": 0, "value": [0, 0, 0]}]}},
      "events": [{"time": 1.5, "function": "Late"}, {"time": 0.5, "function": "Early", "argument": 3}]})");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Throw");
  EXPECT_TRUE(clip->Loop());
  EXPECT_NEAR(TurnAboutZ(AnimationClip::Sample(clip->Curves()[0].rotations, 0.5)), 20.0, 1e-3);
  ASSERT_EQ(clip->Events().size(), 2u);
  EXPECT_EQ(clip->Events()[0].function, "Early");
  EXPECT_EQ(clip->Events()[0].argument, 3);
  // An event without an argument keeps a JSON null, which differs from an argument of 0.
  EXPECT_TRUE(clip->Events()[1].argument.is_null());
}

TEST(AnimationClip, ABrokenClipNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* where;
  };
  // A bone with no keys at all is refused, and so is an event at 1.5 s in a clip whose length is
  // given as 1 s.
  const Case cases[] = {
      {R"([1, 2])", "the file"},
      {R"({"bones": {"Arm": {"rotation": [{"time": 0, "value": [0, 0]}]}}})",
       "bones.Arm.rotation[0].value"},
      {R"({"bones": {"Arm": {"position": [{"value": [0, 0, 0]}]}}})", "bones.Arm.position[0].time"},
      {R"({"bones": {"Arm": {}}})", "bones.Arm"},
      {R"({"events": [{"time": 0.2}]})", "events[0]"},
      {R"({"length": 1, "events": [{"time": 1.5, "function": "Hit"}]})", "events[0].time"},
      {R"({"loop": "yes"})", "loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Parse(c.text, &error));
    EXPECT_NE(error.find("anim/clip.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
