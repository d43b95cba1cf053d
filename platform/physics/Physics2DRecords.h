#pragma once
// What the 2D world keeps for each component it simulates. Internal to platform/physics.
// Box2D owns the bodies and fixtures; a fixture's user data points at its Collider2DRecord.

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
struct Body2DRecord;

// No transform's WorldVersion: a record compares its transform at its first look.
inline constexpr std::uint64_t kNeverChecked = ~std::uint64_t{0};

struct Collider2DRecord {
  Collider2D* collider = nullptr;
  std::uint64_t serial = 0;
  int layer = 0;
  Body2DRecord* body = nullptr;  // the body it moves with
  b2Body* staticBody = nullptr;  // its own static body when it has none
  b2Fixture* fixture = nullptr;
  glm::vec2 builtScale{1.0f};
  glm::mat4 placedMatrix{0.0f};  // object matrix when the static body was last placed
  // The transform's WorldVersion when its scale and matrix were last compared: while it holds,
  // neither can have changed.
  std::uint64_t checkedVersion = kNeverChecked;
  bool dirty = true;
};

struct Body2DRecord {
  Rigidbody2D* rigidbody = nullptr;
  std::uint64_t serial = 0;
  int depth = 0;
  b2Body* body = nullptr;
  std::vector<Collider2DRecord*> colliders;
  glm::vec2 syncedPosition{0.0f};
  float syncedAngle = 0.0f;                     // radians
  std::uint64_t syncedVersion = kNeverChecked;  // the WorldVersion they were read at
  bool hasMoveTarget = false;
  bool movedThisStep = false;
  glm::vec2 targetPosition{0.0f};
  float targetAngle = 0.0f;
  b2Vec2 velocityBeforeMove{0.0f, 0.0f};
  float angularVelocityBeforeMove = 0.0f;
};

}  // namespace engine
