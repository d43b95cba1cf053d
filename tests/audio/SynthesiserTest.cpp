// The synthesiser's parts checked against what signal theory says they must produce.

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SynthTrack.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// The oscillator is taken by value: rendering moves the phase of the copy and leaves the caller's
// where it was.
std::vector<float> Render(Oscillator oscillator, double frequency, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  for (float& sample : out) sample = oscillator.Next(frequency, kRate);
  return out;
}

int RisingZeroCrossings(const std::vector<float>& samples, float mean = 0.0f) {
  int count = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    // Strictly below before and at or above after, so a sample lying exactly on the level is
    // counted once.
    count += samples[i - 1] < mean && samples[i] >= mean ? 1 : 0;
  }
  return count;
}

double Mean(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += s;
  return sum / static_cast<double>(samples.size());
}

// The mean is taken over the samples from the given index on, so a filter's settling time can be
// left out.
double Rms(const std::vector<float>& samples, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < samples.size(); ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

TEST(Oscillator, EveryWaveformHasItsFrequencyAndNoOffset) {
  struct Case {
    Waveform waveform;
    float pulseWidth;
  };
  for (const Case& c :
       {Case{Waveform::Sine, 0.5f}, Case{Waveform::Square, 0.5f}, Case{Waveform::Square, 0.25f},
        Case{Waveform::Saw, 0.5f}, Case{Waveform::Triangle, 0.5f}}) {
    // Waveform number times ten plus pulse width, so that the two square cases show up under
    // different numbers.
    SCOPED_TRACE(static_cast<int>(c.waveform) * 10 + c.pulseWidth);
    // 441 Hz at this rate is exactly 100 samples a period, so one second holds whole periods and
    // no cut-off piece shifts the mean.
    const std::vector<float> second = Render(Oscillator(c.waveform, c.pulseWidth), 441.0, 1.0);
    // Mid-level crossings once per period: 441 in a second, give or take the one at the edge.
    EXPECT_NEAR(RisingZeroCrossings(second, -0.01f), 441, 1);
    // A pulse between -1 and 1 with a quarter duty would average 0.5 away from zero, so the 0.25
    // square passes only if the oscillator takes that offset out.
    EXPECT_NEAR(Mean(second), 0.0, 0.01);
  }
}

TEST(Oscillator, ChangingTheFrequencyKeepsThePhaseContinuous) {
  Oscillator sine(Waveform::Sine);
  float previous = sine.Next(200.0, kRate);
  float largestJump = 0.0f;
  for (int i = 1; i < kRate / 10; ++i) {
    // The frequency switches at sample 2205, halfway through the tenth of a second, while the same
    // oscillator runs on.
    const float sample = sine.Next(i < kRate / 20 ? 200.0 : 800.0, kRate);
    largestJump = std::max(largestJump, std::abs(sample - previous));
    previous = sample;
  }
  // At most one step of an 800 Hz sine: 2 pi 800 / 44100.
  EXPECT_LT(largestJump, 2.0 * std::numbers::pi * 800.0 / kRate * 1.01);
}

TEST(BiquadFilter, PassesItsBandAndStopsTheRest) {
  struct Case {
    FilterType type;
    double cutoff;
    double toneFrequency;
    double minimumGain;
    double maximumGain;
  };
  // The stop-band limits leave room above the two-pole response: the low pass at eight times its
  // cutoff gives about 1 / sqrt(1 + 8^4) = 0.016, and the high pass at a tenth of its cutoff about
  // 0.01.
  const Case cases[] = {
      {FilterType::LowPass, 1000, 100, 0.95, 1.05},  // an octave and more below: through
      {FilterType::LowPass, 1000, 8000, 0.0, 0.03},  // three octaves above: -12 dB/oct
      {FilterType::HighPass, 1000, 8000, 0.95, 1.05}, {FilterType::HighPass, 1000, 100, 0.0, 0.02},
      {FilterType::BandPass, 1000, 1000, 0.95, 1.05},  // unit gain at the centre
      {FilterType::BandPass, 1000, 8000, 0.0, 0.2},    // 1 / sqrt(1 + Q^2 (8 - 1/8)^2) = 0.18
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toneFrequency);
    // A new filter for each case, as it carries state from sample to sample. With a Q of 0.707 the
    // low and high pass have no peak at the cutoff.
    BiquadFilter filter(c.type, c.cutoff, 0.707, kRate);
    std::vector<float> tone = Render(Oscillator(Waveform::Sine), c.toneFrequency, 0.5);
    // Measured over the same span as the output, from 0.1 s on, so that the ratio of the two is
    // the gain alone.
    const double input = Rms(tone, kRate / 10);
    for (float& sample : tone) sample = filter.Process(sample);
    const double gain = Rms(tone, kRate / 10) / input;  // after the filter has settled
    EXPECT_GE(gain, c.minimumGain);
    EXPECT_LE(gain, c.maximumGain);
  }
}

TEST(Envelope, FollowsItsPointsAndCurves) {
  // A point is a time, a level and an optional curve, which shapes the stretch leading up to that
  // point; without one the stretch is straight.
  const Envelope straight({{0.0, 0.0f}, {1.0, 1.0f}, {2.0, 0.0f}});
  const Envelope early({{0.0, 1.0f}, {1.0, 0.0f, 0.5f}});  // a decay that drops fast first
  const Envelope late({{0.0, 0.0f}, {1.0, 1.0f, 3.0f}});   // a rise that comes late
  struct Case {
    const Envelope* envelope;
    double time;
    float level;
  };
  const Case cases[] = {
      {&straight, -1.0, 0.0f}, {&straight, 0.25, 0.25f},
      {&straight, 1.0, 1.0f},  {&straight, 1.5, 0.5f},
      {&straight, 5.0, 0.0f},  {&early, 0.5, 1.0f / 3},  // 1 - 0.5 / (0.5 + 0.5 * 0.5)
      {&late, 0.5, 0.25f},                               // 0.5 / (0.5 + 3 * 0.5)
  };
  // The times -1 and 5 lie outside the points, where the envelope holds its first and last level.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(c.envelope->At(c.time), c.level, 1e-6);
  }
  // An attack of 0.01 s up to 1 and then a decay of 0.5 s to 0, which makes the length their sum,
  // 0.51 s.
  const Envelope hit = Envelope::Percussive(0.01, 0.5);
  EXPECT_FLOAT_EQ(hit.At(0.01), 1.0f);
  EXPECT_DOUBLE_EQ(hit.Length(), 0.51);
  EXPECT_FLOAT_EQ(hit.At(0.51), 0.0f);
}

TEST(NoiseGenerator, RepeatsForASeedAndFillsTheRange) {
  NoiseGenerator a(5), b(5), c(6);
  // Each extreme starts at the opposite end of the range, so the values drawn replace it.
  double sum = 0, lowest = 1, highest = -1;
  bool differs = false;
  for (int i = 0; i < kRate; ++i) {
    const float value = a.White();
    EXPECT_EQ(value, b.White());
    // Once a difference is found the short circuit stops drawing from c. That does no harm, as the
    // answer can no longer change; b is drawn every time and stays in step with a.
    differs = differs || value != c.White();
    sum += value;
    lowest = std::min<double>(lowest, value);
    highest = std::max<double>(highest, value);
  }
  EXPECT_TRUE(differs);
  // The mean of 44100 evenly spread values between -1 and 1 strays by about 0.003, far inside this
  // limit.
  EXPECT_NEAR(sum / kRate, 0.0, 0.02);
  EXPECT_LT(lowest, -0.99);
  EXPECT_GT(highest, 0.99);
}

TEST(SynthTrack, ALoopingTrackWrapsTailsToItsStartAndAPlainOneDropsThem) {
  for (bool looping : {false, true}) {
    SCOPED_TRACE(looping);
    SynthTrack track(1.0, kRate, looping);
    // The sound runs from 0.9 s to 1.1 s in a track of 1 s, so its last 0.1 s falls past the end.
    // Looping puts that part at 0 to 0.1 s: 0.05 s then holds the tail, while 0.15 s stays empty
    // either way.
    track.Render(0.9, 0.2, [](double) { return 0.5f; });
    const std::vector<float>& samples = track.Samples();
    EXPECT_FLOAT_EQ(samples[static_cast<size_t>(0.95 * kRate)], 0.5f);
    EXPECT_FLOAT_EQ(samples[static_cast<size_t>(0.05 * kRate)], looping ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(samples[static_cast<size_t>(0.15 * kRate)], 0.0f);
  }
}

TEST(SynthTrack, MakesAClipOfItsLengthScaledToThePeak) {
  SynthTrack track(0.3, kRate);
  Oscillator sine(Waveform::Sine);
  const Envelope level = Envelope::Percussive(0.005, 0.2);
  // The factor 3 takes the raw sound above 1, so the peak of 0.8 below has to come from ToClip's
  // scaling down.
  track.Render(0.05, level.Length(),
               [&](double t) { return sine.Next(440, kRate) * level.At(t) * 3; });
  const auto clip = track.ToClip("ping", 0.8f);
  EXPECT_EQ(clip->Name(), "ping");
  EXPECT_EQ(clip->Frames(), static_cast<size_t>(0.3 * kRate));
  EXPECT_DOUBLE_EQ(clip->Length(), 0.3);
  float peak = 0;
  for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
  EXPECT_FLOAT_EQ(peak, 0.8f);
  // Silent before the note starts, sounding after.
  EXPECT_FLOAT_EQ(clip->Samples()[kRate / 40], 0.0f);
  // Measured from sample 2205, which is 0.05 s, where the note starts; the silence check before it
  // reads 0.025 s.
  EXPECT_GT(Rms(clip->Samples(), kRate / 20), 0.1);

  // An empty track has no peak to scale by; its samples must stay 0 and not turn into the result
  // of a division by zero.
  EXPECT_FLOAT_EQ(SynthTrack(0.1, kRate).ToClip("quiet")->Samples()[10], 0.0f);
}

}  // namespace
}  // namespace engine
