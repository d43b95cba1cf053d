#pragma once
// Something whose colour a colour or alpha tween can drive: interface images and texts, canvas
// groups (alpha only), sprite and mesh renderers. Implemented by components of other engine
// folders, so the tweens stay in the core.

#include <glm/glm.hpp>

namespace engine {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual glm::vec4 TintColour() const = 0;
  virtual void SetTintColour(glm::vec4 colour) = 0;
  // True for what fades a whole subtree (a canvas group): an alpha tween then fades only it, not
  // also the images beside it, which would fade twice.
  virtual bool TintsSubtree() const { return false; }
};

}  // namespace engine
