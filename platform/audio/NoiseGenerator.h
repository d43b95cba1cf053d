#pragma once
// Noise from a seeded generator of our own, so a synthesised clip is the same on every run and
// every platform (std::uniform_real_distribution is not).

#include <cstdint>

namespace engine {

class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}

  // White noise in [-1, 1].
  float White();
  // Brown (red) noise: integrated white noise, kept within [-1, 1]; a rumble.
  float Brown();

 private:
  std::uint32_t state_;
  float brown_ = 0.0f;
};

}  // namespace engine
