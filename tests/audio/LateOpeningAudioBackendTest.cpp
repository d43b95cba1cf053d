// The window's sound before and after its device opens: what the game told a voice while it
// waited is what the device is told when it opens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/LateOpeningAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Silence(double seconds) {
  // A length of 0.0 gives a clip without samples, which the id test uses as its empty clip.
  const int rate = 8000;
  return std::make_shared<AudioClip>("tone", rate, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

// A device that keeps time like the null backend and notes the settings each voice started with.
class NotingDevice : public NullAudioBackend {
 public:
  // The clock is held by reference, so a test moves the device's time by assigning to its own
  // variable. That variable has to outlive the device; the tests declare it before the backend for
  // this reason.
  explicit NotingDevice(const double& clock) : NullAudioBackend([&clock] { return clock; }) {}
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip,
                const VoiceSettings& settings) override {
    // Only notes the settings; the base class still does the timekeeping, so IsPlaying and
    // Position answer as on the null backend.
    started.push_back(settings);
    return NullAudioBackend::Start(clip, settings);
  }
  std::vector<VoiceSettings> started;
};

// One thing done to a voice between Start and Open, with what the device must be told and what the
// backend must answer afterwards.
struct WaitingCase {
  std::string name;
  std::function<void(LateOpeningAudioBackend&, VoiceId)> beforeOpen;
  bool startsOnDevice;
  bool playingAfterOpen;
  double positionAfterOpen;  // a quarter second after the device opened
  float volume;
  bool loop;
};

TEST(LateOpeningAudioBackendTest, AVoiceToldThingsBeforeTheDeviceOpensStartsAsTold) {
  const std::vector<WaitingCase> cases = {
      {"untouched", [](auto&, VoiceId) {}, true, true, 0.25, 0.5f, true},
      {"stopped", [](auto& b, VoiceId v) { b.Stop(v); }, false, false, 0.0, 0.5f, true},
      {"paused", [](auto& b, VoiceId v) { b.Pause(v); }, true, false, 0.0, 0.5f, true},
      {"paused and resumed",
       [](auto& b, VoiceId v) {
         // A pause taken back before the device opens must leave no trace: the voice starts and
         // runs like the untouched one.
         b.Pause(v);
         b.Resume(v);
       },
       true, true, 0.25, 0.5f, true},
      {"volume changed", [](auto& b, VoiceId v) { b.SetVolume(v, 0.25f); }, true, true, 0.25, 0.25f,
       true},
      {"loop turned off", [](auto& b, VoiceId v) { b.SetLoop(v, false); }, true, true, 0.25, 0.5f,
       false},
      {"the app went to the background", [](auto& b, VoiceId) { b.PauseAll(true); }, true, true,
       0.0, 0.5f, true},
  };
  for (const WaitingCase& c : cases) {
    SCOPED_TRACE(c.name);
    double clock = 0.0;
    LateOpeningAudioBackend backend;
    // Volume 0.5, pitch 1 and looping: cases that leave a setting alone expect these values on the
    // device.
    const VoiceId voice = backend.Start(Silence(1.0), {0.5f, 1.0f, true});
    ASSERT_NE(voice, 0u);
    c.beforeOpen(backend, voice);
    auto device = std::make_unique<NotingDevice>(clock);
    // Open takes over ownership of the device, so a reference is kept to read its notes; it holds
    // as long as the backend keeps the device.
    NotingDevice& noted = *device;
    backend.Open(std::move(device));
    // A voice stopped while waiting must never reach the device. An ASSERT, since started[0] is
    // read next.
    ASSERT_EQ(noted.started.size(), c.startsOnDevice ? 1u : 0u);
    if (c.startsOnDevice) {
      EXPECT_FLOAT_EQ(noted.started[0].volume, c.volume);
      EXPECT_EQ(noted.started[0].loop, c.loop);
    }
    clock = 0.25;
    // The two pauses read differently: a voice paused by its own call is not playing, while one
    // held by PauseAll still reads as playing although its position stays at 0.
    EXPECT_EQ(backend.IsPlaying(voice), c.playingAfterOpen);
    EXPECT_DOUBLE_EQ(backend.Position(voice), c.positionAfterOpen);
  }
}

TEST(LateOpeningAudioBackendTest, IdsFromBeforeAndAfterOpeningReachTheirVoices) {
  double clock = 0.0;
  LateOpeningAudioBackend backend;
  EXPECT_EQ(backend.Start(Silence(0.0), {}), 0u) << "an empty clip plays nothing";
  const VoiceId early = backend.Start(Silence(1.0), {});
  EXPECT_TRUE(backend.IsPlaying(early)) << "a waiting voice reads as playing from its start";
  EXPECT_EQ(backend.Position(early), 0.0);

  backend.Open(std::make_unique<NotingDevice>(clock));
  // The clock still stands at 0, so both voices begin at the same device time and both read 0.5
  // below.
  const VoiceId late = backend.Start(Silence(2.0), {});
  EXPECT_NE(late, early);
  clock = 0.5;
  EXPECT_DOUBLE_EQ(backend.Position(early), 0.5);
  EXPECT_DOUBLE_EQ(backend.Position(late), 0.5);
  // Past the end of the 1 s clip but inside the 2 s one, so an id that reached the wrong voice
  // would give the wrong answer.
  clock = 1.5;
  EXPECT_FALSE(backend.IsPlaying(early)) << "the early voice ended with its clip";
  EXPECT_TRUE(backend.IsPlaying(late));
  // The early voice has already ended, so this also covers a Stop that has nothing left to stop.
  backend.Stop(early);
  backend.Stop(late);
  EXPECT_FALSE(backend.IsPlaying(late));
}

}  // namespace
}  // namespace engine
