#pragma once
// What the hint's ghost drag needs of the aim control: the aim arrow shown for a drag without a
// finger on the screen, and hidden again. The touch control of the player's folder implements it;
// the screens find it through Implementation<AimPreview>.

#include <glm/glm.hpp>

namespace flingblade {

class AimPreview {
 public:
  virtual ~AimPreview() = default;
  // The arrow as a real drag by this vector (reference pixels, y up) shows it.
  virtual void ShowAim(glm::vec2 drag) = 0;
  // Hides the arrow again unless a real finger is aiming.
  virtual void HideAim() = 0;
};

}  // namespace flingblade
