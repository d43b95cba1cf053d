#pragma once
// A sphere collider. Under a non-uniform scale the sphere takes the largest axis.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
  glm::vec3 ShapeCenter() const override { return center_; }

  static void RegisterType(ComponentRegistry& registry);

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
