#pragma once
// A box collider: size along the object's local axes, around center.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center);
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size);

  std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
  glm::vec3 ShapeCenter() const override { return center_; }

  static void RegisterType(ComponentRegistry& registry);

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
