/*
 * Builds Bullet's sphere for a collider from its radius and the object's scale, and reports each
 * change of centre or radius through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentRegistry.h"

namespace engine {

void SphereCollider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(glm::vec3 scale) const {
  const glm::vec3 s = glm::abs(scale);
  // Mirrored scales count by size: radius 0.5 under (1, -3, 2) gives 1.5. The floor keeps a zero
  // radius or scale from making an empty shape.
  const float radius = std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 0.001f);
  return std::make_unique<btSphereShape>(radius);
}

void SphereCollider::RegisterType(ComponentRegistry& registry) {
  registry.Register<SphereCollider>("SphereCollider")
      .Inherits("Collider")
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_);
}

}  // namespace engine
