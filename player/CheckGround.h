#pragma once
// The wall probe: a box the size of the weapon that measures, with four rays along the world
// axes, how far the weapon overlaps a wall, so the aim control can push it back out before a
// throw. Keep its collider a trigger on a layer the weapon ignores: it is moved by code and must
// never push anything.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"

namespace flingblade {

class CheckGround : public engine::Component {
 public:
  engine::Handle<engine::BoxCollider> boxCheck;
  unsigned wall = 0;
  engine::Handle<engine::SceneObject> weapon;
  engine::RaycastHit hitRight;
  engine::RaycastHit hitLeft;
  engine::RaycastHit hitUp;
  engine::RaycastHit hitDown;

  void Start() override;

  // How far the weapon must move back to clear the walls, around the probe's position now. The
  // left and lower walls win over the right and upper ones when both are hit.
  glm::vec2 Distance();
};

}  // namespace flingblade
