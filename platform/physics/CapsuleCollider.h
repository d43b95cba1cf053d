#pragma once
// A capsule collider: height is the full length tip to tip (at least twice the radius), along the
// local axis given by direction (0 = x, 1 = y, 2 = z).

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int direction);

  std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
  glm::vec3 ShapeCenter() const override { return center_; }

  static void RegisterType(ComponentRegistry& registry);

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
