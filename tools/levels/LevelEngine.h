#pragma once
// A headless engine that knows the game's component types and the assets made by code, with no
// window, sound device, services or data folder: enough to build level templates.

#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace flingblade::levels {

class LevelEngine {
 public:
  explicit LevelEngine(const std::string& assetsDir);
  ~LevelEngine();

  engine::Engine& Get() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace flingblade::levels
