#pragma once
// A 2D box collider: size along the object's local x and y, around offset.

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size);

  void BuildShape(glm::vec2 scale, b2PolygonShape& shape) const override;

  static void RegisterType(ComponentRegistry& registry);

 private:
  glm::vec2 size_{1.0f};
};

}  // namespace engine
