#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(glm::vec3 scale) const {
  // Bullet keeps the margin inside a box, so the box is exactly this size; a box thinner than
  // twice the margin would have none.
  const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(0.005f));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  shape->setMargin(std::min(shape->getMargin(), glm::min(half.x, glm::min(half.y, half.z)) * 0.5f));
  return shape;
}

void BoxCollider::RegisterType(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider")
      .Inherits("Collider")
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_);
}

}  // namespace engine
