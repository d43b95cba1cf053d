#include "platform/audio/NoiseGenerator.h"

#include <algorithm>

namespace engine {

float NoiseGenerator::White() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float NoiseGenerator::Brown() {
  // The leak keeps the walk from drifting to a rail and sticking there.
  brown_ = std::clamp(brown_ * 0.998f + White() * 0.04f, -1.0f, 1.0f);
  return std::clamp(brown_ * 3.0f, -1.0f, 1.0f);
}

}  // namespace engine
