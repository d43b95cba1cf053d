/*
 * Turns a size and the inherited offset into a Box2D polygon, and reports a changed size so that
 * the shape is rebuilt.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include "platform/core/ComponentRegistry.h"

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShape(glm::vec2 scale, b2PolygonShape& shape) const {
  // Box2D refuses boxes thinner than its linear slop.
  const glm::vec2 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec2(0.01f));
  // The offset keeps the sign of scale while the extents drop it: at x scale -2, offset 1 lands at
  // -2.
  const glm::vec2 center = Offset() * scale;
  shape.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0.0f);
}

void BoxCollider2D::RegisterType(ComponentRegistry& registry) {
  registry.Register<BoxCollider2D>("BoxCollider2D")
      .Inherits("Collider2D")
      .Field("size", &BoxCollider2D::size_);
}

}  // namespace engine
