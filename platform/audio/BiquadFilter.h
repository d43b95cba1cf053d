#pragma once
// A two-pole filter (the audio cookbook biquads). The cutoff may be changed on every sample for
// sweeps; the filter keeps its state across changes.

namespace engine {

enum class FilterType { LowPass, HighPass, BandPass };

class BiquadFilter {
 public:
  BiquadFilter(FilterType type, double cutoff, double q, int sampleRate);

  // Cutoffs are kept below the Nyquist frequency, where the formulas turn unstable.
  void SetCutoff(double cutoff);
  float Process(float input);

 private:
  FilterType type_;
  double q_;
  int sampleRate_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine
