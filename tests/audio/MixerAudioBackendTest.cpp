// The SDL2_mixer backend on SDL's device-less drivers: "dummy" consumes sound in real time and
// keeps nothing; "disk" writes what the mixer produced to a file, so the pitch can be measured.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

std::shared_ptr<const AudioClip> Sine(double frequency, double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / kRate));
  }
  return std::make_shared<AudioClip>("sine", kRate, 1, std::move(samples));
}

// Waits (in real time: the device plays in real time) until the voice has ended.
bool EndsWithin(const MixerAudioBackend& backend, VoiceId voice, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!backend.IsPlaying(voice)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class MixerAudioBackendTest : public ::testing::Test {
 protected:
  MixerAudioBackendTest() { Log::SetConsoleEnabled(false); }
  ~MixerAudioBackendTest() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

TEST_F(MixerAudioBackendTest, VoicesPlayPauseResumeAndStop) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudioBackend backend;
  ASSERT_TRUE(backend.Opened());
  const VoiceId voice = backend.Start(Sine(440, 2.0), {1.0f, 1.0f, false});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.Pause(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
  backend.PauseAll(true);
  backend.PauseAll(false);
  EXPECT_FALSE(backend.IsPlaying(voice));  // its own pause outlasts the app's
  backend.Resume(voice);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.Stop(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(MixerAudioBackendTest, ASingleVoiceEndsWithItsClipAndALoopDoesNot) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudioBackend backend;
  ASSERT_TRUE(backend.Opened());
  const auto clip = Sine(440, 0.05);
  const VoiceId single = backend.Start(clip, {1.0f, 1.0f, false});
  const VoiceId loop = backend.Start(clip, {1.0f, 1.0f, true});
  EXPECT_TRUE(EndsWithin(backend, single, 2.0));
  EXPECT_TRUE(backend.IsPlaying(loop));
  backend.SetLoop(loop, false);  // finishes the pass it is in
  EXPECT_TRUE(EndsWithin(backend, loop, 2.0));
}

TEST_F(MixerAudioBackendTest, ChannelsGrowWhenEveryOneIsBusy) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudioBackend backend;
  ASSERT_TRUE(backend.Opened());
  const auto clip = Sine(220, 0.5);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(backend.Start(clip, {0.1f, 1.0f, true}));
  EXPECT_GE(backend.ChannelCount(), 40);
  for (VoiceId voice : voices) EXPECT_TRUE(backend.IsPlaying(voice));
}

TEST_F(MixerAudioBackendTest, PitchResamplesTheClip) {
  for (const float pitch : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(pitch);
    // One file per process: test runs of other checkouts on the same machine write theirs too.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("flingblade_mixer_out_" + std::to_string(getpid()) + ".raw"))
                                 .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
      MixerAudioBackend backend;
      ASSERT_TRUE(backend.Opened());
      const VoiceId voice = backend.Start(Sine(440, 0.2), {1.0f, pitch, false});
      ASSERT_TRUE(EndsWithin(backend, voice, 3.0));
      std::this_thread::sleep_for(
          std::chrono::milliseconds(50));  // the last buffer reaches the file
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::vector<int16_t> pcm(bytes.size() / sizeof(int16_t));
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(int16_t));
    std::remove(file.c_str());
    // Left channel of the interleaved stereo device output.
    size_t first = pcm.size(), last = 0;
    int crossings = 0;
    for (size_t i = 2; i < pcm.size(); i += 2) {
      if (pcm[i] != 0) {
        first = std::min(first, i / 2);
        last = i / 2;
      }
      crossings += pcm[i - 2] < 0 && pcm[i] >= 0 ? 1 : 0;
    }
    ASSERT_LT(first, last);
    const double seconds = static_cast<double>(last - first + 1) / kRate;
    EXPECT_NEAR(seconds, 0.2 / pitch, 0.002);
    EXPECT_NEAR(crossings / seconds, 440.0 * pitch, 440.0 * pitch * 0.02);
  }
}

}  // namespace
}  // namespace engine
