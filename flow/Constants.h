#pragma once
// The game's fixed names.

#include <string>

namespace flingblade {

struct Constants {
  // The app's package identifier; it prefixes the two save keys.
  static inline const std::string PackageName = "org.flingblade.game";
};

}  // namespace flingblade
