// Timed sequences: the frame each wait ends in, under a changing time scale, nesting and stops.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Time.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

// Runs timed sequences on a headless engine and checks the frame in which each wait ends. Runner's
// coroutines note the current frame number in marks, mostly after a wait; the tests start them
// with StartSequence, move time on with engine.Step and compare marks. A sequence runs at once up
// to its first wait, so a mark made before that wait is there before any Step.
class Runner : public Component {
 public:
  std::vector<long long> marks;  // frame numbers at each step
  void Mark() { marks.push_back(Time::FrameCount()); }

  Sequence GameWait(float seconds) {
    Mark();
    co_await WaitSeconds(seconds);
    Mark();
  }
  Sequence RealWait(float seconds) {
    co_await WaitRealSeconds(seconds);
    Mark();
  }
  Sequence Frames() {
    co_await NextFrame();
    Mark();
    co_await NextFrame();
    Mark();
  }
  Sequence Inner() {
    co_await WaitSeconds(0.1f);
    Mark();
  }
  // Awaiting a Sequence runs it to its end first, so each Inner leaves its mark before Outer adds
  // one in the same frame.
  Sequence Outer() {
    co_await Inner();
    Mark();
    co_await Inner();
    Mark();
  }
  Sequence Forever() {
    for (;;) {
      co_await NextFrame();
      Mark();
    }
  }
  // The vector behind order must outlive the sequence, which writes to it after the wait.
  Sequence EndOfFrameThenOn(std::vector<std::string>* order) {
    co_await EndOfFrame();
    order->push_back("end of frame");
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  testing::HeadlessEngine engine;
  // Members are built in order, so engine already exists when CreateObject runs here.
  Runner* runner = CreateObject("Runner")->AddComponent<Runner>();
};

TEST_F(SequenceTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
  // 60 frames a second. At scale 0.5 a 0.5 s game wait takes 60 frames; a 0.5 s real wait 30.
  Time::SetTimeScale(0.5f);
  runner->StartSequence(runner->GameWait(0.5f));
  runner->StartSequence(runner->RealWait(0.5f));
  engine.Step(29);
  // In frame 29 the real wait is still one frame short, so the one mark is GameWait's opening one.
  EXPECT_EQ(runner->marks.size(), 1u);
  engine.Step(1);
  ASSERT_EQ(runner->marks.size(), 2u);
  EXPECT_EQ(runner->marks[1], 30);
  engine.Step(29);
  EXPECT_EQ(runner->marks.size(), 2u);
  engine.Step(1);
  ASSERT_EQ(runner->marks.size(), 3u);
  EXPECT_EQ(runner->marks[2], 60);
}

TEST_F(SequenceTest, ATimeScaleChangeMidWaitStretchesTheRest) {
  runner->StartSequence(runner->GameWait(1.0f));
  engine.Step(30);  // half a second of game time
  Time::SetTimeScale(0.25f);
  engine.Step(119);
  EXPECT_EQ(runner->marks.size(), 1u);
  engine.Step(1);  // the other half at a quarter speed: 120 more frames
  ASSERT_EQ(runner->marks.size(), 2u);
  EXPECT_EQ(runner->marks[1], 150);
}

TEST_F(SequenceTest, ZeroTimeScaleHoldsGameWaitsAndNotRealOnes) {
  Time::SetTimeScale(0.0f);
  runner->StartSequence(runner->GameWait(0.1f));
  runner->StartSequence(runner->RealWait(0.1f));
  // This is 2 s of real time, twenty times the wait, yet no game time passes.
  engine.Step(120);
  EXPECT_EQ(runner->marks.size(), 2u);  // the start mark and the real wait
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameAndZeroSecondsMeansNextFrame) {
  runner->StartSequence(runner->Frames());
  runner->StartSequence(runner->GameWait(0.0f));
  // GameWait marks frame 0 inside StartSequence, while Frames waits before its first mark.
  EXPECT_EQ(runner->marks, (std::vector<long long>{0}));
  engine.Step(3);
  // Frame 1 is marked by both sequences, frame 2 by the second wait in Frames, and the third step
  // adds nothing.
  EXPECT_EQ(runner->marks, (std::vector<long long>{0, 1, 1, 2}));
}

TEST_F(SequenceTest, NestedSequencesRunToTheirEndBeforeTheOuterGoesOn) {
  runner->StartSequence(runner->Outer());
  // 0.1 s is 6 frames. The second Inner starts in frame 6, as soon as Outer has marked it, and so
  // ends in frame 12.
  engine.Step(6);
  EXPECT_EQ(runner->marks, (std::vector<long long>{6, 6}));
  engine.Step(6);
  EXPECT_EQ(runner->marks, (std::vector<long long>{6, 6, 12, 12}));
  EXPECT_EQ(engine.Get().Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, EndOfFrameRunsAfterTheUpdatesOfTheSameFrame) {
  std::vector<std::string> order;
  runner->StartSequence(runner->EndOfFrameThenOn(&order));
  engine.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"end of frame"}));
}

TEST_F(SequenceTest, StoppingByIdByDestroyAndByDeactivation) {
  const SequenceId id = runner->StartSequence(runner->Forever());
  engine.Step(2);
  runner->StopSequence(id);
  engine.Step(2);
  EXPECT_EQ(runner->marks.size(), 2u);

  runner->StartSequence(runner->Forever());
  runner->Owner().SetActive(false);
  runner->Owner().SetActive(true);
  // The object is active again, yet the count stays at the two marks made before the first stop.
  engine.Step(2);
  EXPECT_EQ(runner->marks.size(), 2u) << "deactivating the object stops its sequences";

  runner->StartSequence(runner->Forever());
  engine.Step(1);
  Destroy(&runner->Owner());
  engine.Step(3);
  EXPECT_EQ(engine.Get().Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, AnInactiveObjectCannotStartOne) {
  runner->Owner().SetActive(false);
  EXPECT_EQ(runner->StartSequence(runner->Forever()), 0u);
}

}  // namespace
}  // namespace engine
