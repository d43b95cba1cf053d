// Audio sources on the null backend of headless runs: a source plays for as long as its clip
// would sound on the engine's real clock (60 frames a second here).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

// A clip of the given length; its samples do not matter to the null backend.
std::shared_ptr<AudioClip> Silence(const std::string& name, double seconds) {
  // With one channel a sample is a frame, so 0.2 s makes 1600 samples; the cast drops any fraction
  // of a sample.
  const int rate = 8000;
  return std::make_shared<AudioClip>(name, rate, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

// Gives each test an engine of its own with audio installed, and keeps every log message above
// Info in problems_, so that a test can count what went wrong as well as look at the sources.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    RegisterAudioTypes();
    InstallAudio(engine_.Get(), true);
    Log::SetListener([this](LogLevel level, const std::string& message) {
      if (level != LogLevel::Info) problems_.push_back(message);
    });
  }
  // The trace test's listener refers to a vector local to that test, so it is removed here. The
  // destructor runs even when a failed ASSERT has left the test body early.
  ~AudioSourceTest() override { Trace::SetListener(nullptr); }

  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false, float pitch = 1.0f) {
    SceneObject* object = CreateObject("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    // Tests start the source themselves, so frames are counted from their own call to Play.
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    source->SetPitch(pitch);
    return source;
  }

  // Frames stepped until the source stopped playing (at most limit).
  int FramesUntilSilent(AudioSource& source, int limit = 1000) {
    // Counting starts at 1, after a step: the result is the number of the first frame at whose end
    // the source is silent.
    for (int frame = 1; frame <= limit; ++frame) {
      engine_.Step();
      if (!source.IsPlaying()) return frame;
    }
    // No test expects -1, so a source that never stops fails the comparison and cannot pass for
    // one that stopped at the limit.
    return -1;
  }

  testing::HeadlessEngine engine_;
  std::vector<std::string> problems_;
};

TEST_F(AudioSourceTest, StopsPlayingWhenTheClipWouldEnd) {
  // 0.51 s of clip ends between frame 30 (0.500 s) and frame 31 (0.517 s); pitch changes the rate.
  struct Case {
    float pitch;
    int silentAtFrame;
  };
  // At pitch 2 the clip lasts 0.255 s, which is 15.3 frames and so silent at 16; at pitch 0.5 it
  // lasts 1.02 s, which is 61.2 frames and so silent at 62.
  for (const Case& c : {Case{1.0f, 31}, Case{2.0f, 16}, Case{0.5f, 62}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = MakeSource(Silence("beep", 0.51), false, c.pitch);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(FramesUntilSilent(*source), c.silentAtFrame);
  }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilTurnedOffThenFinishesItsPass) {
  AudioSource* source = MakeSource(Silence("hum", 0.51), true);
  source->Play();
  engine_.Step(40);  // 0.667 s: 0.157 s into the second pass
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 40.0 / 60.0 - 0.51, 1e-6);
  // Turning the loop off must neither cut the running pass short nor let a third one begin.
  // FramesUntilSilent counts from its call, so the 40 frames already stepped come off: 22 remain.
  source->SetLoop(false);
  // The second pass ends at 1.02 s: after frame 61 (1.017 s), before frame 62 (1.033 s).
  EXPECT_EQ(FramesUntilSilent(*source), 62 - 40);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
  AudioSource* source = MakeSource(Silence("beep", 0.51));
  source->Play();
  engine_.Step(10);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  const double held = source->PlaybackTime();
  // 100 frames are 1.67 s, over three times the clip's length: a pause that let the clock run on
  // would show in the position or in a clip that had ended.
  engine_.Step(100);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), held);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  // 10 frames were played before the pause; 21 more reach frame 31 of playing time.
  EXPECT_EQ(FramesUntilSilent(*source), 21);
}

TEST_F(AudioSourceTest, AppPauseHoldsEverySoundAndKeepsOwnPausesOnResume) {
  AudioSource* running = MakeSource(Silence("music", 0.51));
  AudioSource* paused = MakeSource(Silence("effect", 0.51));
  running->Play();
  paused->Play();
  engine_.Step(10);
  // This source is paused by its own call before the app pauses, so the app's resume has to tell
  // the two kinds of pause apart.
  paused->Pause();
  engine_.Get().SetPaused(true);
  engine_.Step(100);  // paused frames do not run, nor does the real clock of the run
  engine_.Get().SetPaused(false);
  EXPECT_TRUE(running->IsPlaying());
  EXPECT_FALSE(paused->IsPlaying());
  // 10 of the 31 frames were played before the app paused; 21 are left only if the 100 paused
  // frames used up none of the clip.
  EXPECT_EQ(FramesUntilSilent(*running), 21);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopEnds) {
  AudioSource* source = MakeSource(Silence("slash", 0.51));
  source->Play();
  engine_.Step(20);
  source->Play();
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), 0.0);
  // The full 31 frames again; carrying on from frame 20 would have left 11.
  EXPECT_EQ(FramesUntilSilent(*source), 31);
  // The source has just fallen silent, so it is started once more to give Stop a playing source to
  // end.
  source->Play();
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EveryPlayWritesASoundTraceLine) {
  std::vector<nlohmann::json> lines;
  Trace::SetListener([&](const nlohmann::json& line) {
    // Lines of other kinds may reach the listener too; only those of kind "sound" are kept for the
    // count.
    if (line.value("kind", "") == "sound") lines.push_back(line);
  });
  AudioSource* source = MakeSource(Silence("coin", 0.2));
  source->SetVolume(0.5f);
  source->Play();
  source->Play();
  // Two calls to Play with no frame between them still give two lines. An ASSERT, because the
  // checks below index into the vector.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].value("clip", ""), "coin");
  EXPECT_EQ(lines[0].value("object", ""), "Speaker");
  EXPECT_FLOAT_EQ(lines[0].value("volume", 0.0f), 0.5f);
}

TEST_F(AudioSourceTest, TemplateFieldsReachTheSourceAndPlayOnAwakeStartsIt) {
  // Added before the template is parsed, under the very path its clip field names.
  Resources::Add<AudioClip>("sounds/test_hum", Silence("test_hum", 0.3));
  const auto prefab = Template::Parse(
      R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/test_hum",
          "volume": 0.25, "loop": true, "playOnAwake": true}]})",
      "Speaker.json", nullptr);
  ASSERT_TRUE(prefab);
  SceneObject* object = Instantiate(*prefab);
  ASSERT_TRUE(object);
  auto* source = object->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_EQ(source->Clip()->Name(), "test_hum");
  EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
  EXPECT_TRUE(source->IsPlaying());
  // 60 frames are 1 s, more than three passes of the 0.3 s clip, so only the loop setting from the
  // template can keep it playing.
  engine_.Step(60);
  EXPECT_TRUE(source->IsPlaying());  // looping
  // Deactivating the object silences its source, with no call to Stop and no frame stepped.
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MistakesAreLoggedAndNothingBreaks) {
  AudioSource* empty = MakeSource(nullptr);
  empty->Play();
  EXPECT_FALSE(empty->IsPlaying());
  // One message for the one call to Play: the missing clip is reported, and the source stays
  // silent.
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("no clip"), std::string::npos);

  std::string error;
  EXPECT_FALSE(Resources::Load<AudioClip>("sounds/not_there", &error));
  EXPECT_NE(error.find("not_there"), std::string::npos);
  // A path that climbs out of the assets folder is refused with a reason of its own, unlike a path
  // that merely names nothing.
  EXPECT_FALSE(Resources::Load<AudioClip>("../outside", &error));
  EXPECT_NE(error.find("must stay inside the assets folder"), std::string::npos);
}

// Not a fixture test, because the fixture's constructor installs the audio that has to be absent
// here.
TEST(AudioWithoutSystem, PlayingLogsThatTheSoundSystemIsMissing) {
  testing::HeadlessEngine engine;
  std::vector<std::string> errors;
  Log::SetListener([&](LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) errors.push_back(message);
  });
  auto* source = CreateObject("Speaker")->AddComponent<AudioSource>();
  source->SetClip(Silence("beep", 0.1));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not installed"), std::string::npos);
}

}  // namespace
}  // namespace engine
