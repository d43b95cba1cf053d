/*
 * Builds a Bullet capsule along one of three local axes from the radius, the height and the
 * object's scale. Setters store the value as given and report the change; the limits and the check
 * of the direction wait until BuildShape, so the getters return exactly what was set.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

void CapsuleCollider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(glm::vec3 scale) const {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider on '{}': direction {} is not 0 (x), 1 (y) or 2 (z); y is used",
               Owner().Name(), direction_);
    axis = 1;
  }
  const glm::vec3 s = glm::abs(scale);
  // The cross-section has to stay round, so the larger of the two scales across the axis sizes the
  // radius.
  const float across = axis == 0   ? std::max(s.y, s.z)
                       : axis == 1 ? std::max(s.x, s.z)
                                   : std::max(s.x, s.y);
  const float radius = std::max(std::abs(radius_) * across, 0.001f);
  // A height below twice the radius leaves a sphere.
  const float cylinder = std::max(std::abs(height_) * s[axis] - 2.0f * radius, 0.0f);
  // Bullet's capsule height runs between the centres of the caps, hence the subtraction above:
  // height 2 and radius 0.5 at scale 1 leave 1.
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

void CapsuleCollider::RegisterType(ComponentRegistry& registry) {
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Inherits("Collider")
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
