#include "platform/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace engine {

float Oscillator::Next(double frequency, int sampleRate) {
  const double p = phase_;
  phase_ += frequency / sampleRate;
  phase_ -= std::floor(phase_);
  switch (waveform_) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::Square:
      // Centred on zero whatever the pulse width: an offset would push the mix off centre.
      return (p < pulseWidth_ ? 1.0f : -1.0f) - (2.0f * pulseWidth_ - 1.0f);
    case Waveform::Saw:
      return static_cast<float>(2.0 * p - 1.0);
    case Waveform::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }
  return 0.0f;
}

}  // namespace engine
