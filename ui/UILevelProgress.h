#pragma once
// A fill bar with star marks (the splash screen's loading bar).

#include <functional>
#include <vector>

#include "flow/LoadingBar.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace flingblade {

class UILevelProgress : public engine::Component, public LoadingBar {
 public:
  engine::Handle<engine::ui::Image> fill;
  std::vector<engine::Handle<engine::SceneObject>> starsPass;

  // Fills to amount over duration seconds of game time (at once for 0 or less), then runs the
  // callback; the first starPass stars show, the others hide. starPass beyond the stars is
  // clamped to their number.
  void SetProgress(float amount, int starPass, float duration,
                   std::function<void()> callback) override;
};

}  // namespace flingblade
