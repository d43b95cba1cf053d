#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Each test writes into a folder of its own: test runs of other checkouts on the same machine
// write their files too. Read at once, or from the header with the samples when first asked for.
TEST(AudioClip, AWavWrittenIsReadBackSampleForSample) {
  const testing::TempDir folder;
  for (const bool later : {false, true}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << channels << (later ? " read later" : " read at once"));
      std::vector<float> samples;
      for (int i = 0; i < 2000; ++i) {
        samples.push_back(static_cast<float>((i % 200) - 100) / 101.0f);
      }
      const AudioClip clip("ramp", 22050, channels, samples);
      const std::string file = folder.Path() + "/ramp" + std::to_string(channels) + ".wav";
      std::string error;
      ASSERT_TRUE(clip.SaveWav(file, &error)) << error;
      const auto loaded =
          later ? AudioClip::OpenWav(file, &error) : AudioClip::LoadWav(file, &error);
      ASSERT_TRUE(loaded) << error;
      EXPECT_EQ(loaded->SamplesRead(), !later);
      EXPECT_EQ(loaded->Name(), "ramp" + std::to_string(channels));
      EXPECT_EQ(loaded->SampleRate(), 22050);
      EXPECT_EQ(loaded->Channels(), channels);
      EXPECT_DOUBLE_EQ(loaded->Length(), 2000.0 / channels / 22050);
      ASSERT_EQ(loaded->Samples().size(), samples.size());
      for (size_t i = 0; i < samples.size(); ++i) {
        // Written at 16 bits: off by at most one step of 1/32768 either way.
        ASSERT_NEAR(loaded->Samples()[i], samples[i], 2.0 / 32768) << i;
      }
    }
  }
}

TEST(AudioClip, AClipReadLaterWhoseFileWentPlaysSilent) {
  const testing::TempDir folder;
  const std::string file = folder.Path() + "/gone.wav";
  ASSERT_TRUE(AudioClip("gone", 8000, 1, std::vector<float>(100, 0.5f)).SaveWav(file, nullptr));
  std::string error;
  const auto clip = AudioClip::OpenWav(file, &error);
  ASSERT_TRUE(clip) << error;
  std::remove(file.c_str());
  EXPECT_EQ(clip->Samples(), std::vector<float>(100, 0.0f));
}

TEST(AudioClip, AFileThatIsNoWavGivesTheReason) {
  const testing::TempDir folder;
  const std::string file = folder.Path() + "/broken.wav";
  std::FILE* out = std::fopen(file.c_str(), "wb");
  std::fputs("this is not a sound", out);
  std::fclose(out);
  for (const auto& open : {&AudioClip::LoadWav, &AudioClip::OpenWav}) {
    std::string error;
    EXPECT_FALSE(open(file, &error));
    EXPECT_NE(error.find("broken.wav"), std::string::npos);
  }
}

TEST(AudioClip, APartialTrailingFrameIsDropped) {
  const AudioClip clip("odd", 8000, 2, std::vector<float>(5, 0.1f));
  EXPECT_EQ(clip.Frames(), 2u);
  EXPECT_EQ(clip.Samples().size(), 4u);
}

}  // namespace
}  // namespace engine
