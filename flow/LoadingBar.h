#pragma once
// What the splash asks of its loading bar. The level progress bar of ui/ implements it; the
// splash refers to it from the scene.

#include <functional>

namespace flingblade {

class LoadingBar {
 public:
  virtual ~LoadingBar() = default;

  // Fills to amount over duration seconds of game time (at once for 0 or less), then runs the
  // callback; the first starPass stars show.
  virtual void SetProgress(float amount, int starPass, float duration,
                           std::function<void()> callback) = 0;
};

}  // namespace flingblade
