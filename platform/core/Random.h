#pragma once
// The engine's random numbers: one generator seeded from the run's seed, so a headless run with
// the same seed repeats exactly. Main thread only.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // Uniform in [min, max] for floats, [min, max) for ints (max is exclusive, min when equal).
  static float Range(float min, float max);
  static int Range(int min, int max);
  static float Value();  // [0, 1]
};

}  // namespace engine
