#include "platform/core/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(0);
  return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  Generator().seed(seed);
}

// Distributions differ between standard libraries; drawing from the raw generator keeps a seed's
// run the same everywhere.
float Random::Value() {
  return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint32_t span = static_cast<std::uint32_t>(max - min);
  return min + static_cast<int>(Generator()() % span);
}

}  // namespace engine
