#include "flow/LevelNumberText.h"

#include <cstdlib>

#include <spdlog/fmt/fmt.h>

namespace flingblade {

std::string LevelNumberText(int level) {
  // The padding counts digits, not the sign: -7 gives "-007". The magnitude is taken as a long
  // long so the lowest int does not overflow.
  const long long magnitude = std::llabs(static_cast<long long>(level));
  return fmt::format("{}{:03d}", level < 0 ? "-" : "", magnitude);
}

}  // namespace flingblade
