#pragma once
// A periodic tone. The phase is kept between samples, so the frequency may change on every sample
// (sweeps, vibrato) without clicks.

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle };

class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, float pulseWidth = 0.5f)
      : waveform_(waveform), pulseWidth_(pulseWidth) {}

  // The next sample at the given frequency (Hz): in [-1, 1], except that a square narrower or
  // wider than half the period is shifted to average zero, so its short side reaches further.
  float Next(double frequency, int sampleRate);

 private:
  Waveform waveform_;
  float pulseWidth_;  // share of the period a square wave is high
  double phase_ = 0;  // 0..1
};

}  // namespace engine
