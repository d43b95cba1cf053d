#pragma once
// Draws the particle system on its own object as flat squares on the canvas, so an effect such as
// confetti shows over the screens instead of behind them. The particles simulate in the system's
// local space; unitsPerParticleUnit turns its units into canvas units. Keep the object on a layer
// that no camera renders (the "UI" layer), or the system also draws in the world.

#include "platform/ui/Graphic.h"

namespace engine::ui {

class ParticleGraphic : public Graphic {
 public:
  float unitsPerParticleUnit = 100.0f;

  ParticleGraphic() { raycastTarget = false; }
  void Populate(const GraphicContext& context, ScreenDrawList& list) override;
  bool AddDrawInputs(InputBytes& out) const override;
  // Particles never take a touch.
  bool HitTest(glm::vec2) const override { return false; }
};

}  // namespace engine::ui
