#pragma once
// What the command line asks of the game itself: the test switch, a first level to jump to, the
// data folder. The executable fills it in before the first scene loads.

#include <optional>
#include <string>

namespace flingblade {

struct LaunchOptions {
  bool testing = false;
  std::optional<int> startLevel;
  std::string dataDir;
  bool headless = false;
};

LaunchOptions& Launch();

}  // namespace flingblade
