/*
 * Derives filter coefficients from a cutoff and runs samples through a recursive difference
 * equation. SetCutoff rewrites only the coefficients and Process only the last two inputs and
 * outputs, so a sweep can call them in turn for each sample.
 */
#include "platform/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

BiquadFilter::BiquadFilter(FilterType type, double cutoff, double q, int sampleRate)
    : type_(type), q_(std::max(0.05, q)), sampleRate_(sampleRate) {
  SetCutoff(cutoff);
}

void BiquadFilter::SetCutoff(double cutoff) {
  // At 44100 Hz this keeps the cutoff within 10 to 19845 Hz.
  const double f = std::clamp(cutoff, 10.0, sampleRate_ * 0.45);
  const double w = 2.0 * std::numbers::pi * f / sampleRate_;
  const double cosw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q_);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type_) {
    case FilterType::LowPass:
      b0 = (1.0 - cosw) / 2.0;
      b1 = 1.0 - cosw;
      b2 = b0;
      break;
    case FilterType::HighPass:
      b0 = (1.0 + cosw) / 2.0;
      b1 = -(1.0 + cosw);
      b2 = b0;
      break;
    case FilterType::BandPass:  // peak gain 1 at the centre
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  // Dividing by a0 here spares Process a division per sample.
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosw / a0;
  a2_ = (1.0 - alpha) / a0;
}

float BiquadFilter::Process(float input) {
  const double y = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values move first; the other way round both would hold the newest.
  x2_ = x1_;
  x1_ = input;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

}  // namespace engine
