#pragma once
// One look a held weapon can take: its mesh, where and how it sits in the hand, and how its
// thrown copies fly. Templates write {"mesh": "enemies/weapons/Weapon_1", "location": [0, 0, 0],
// "rotation": [90, 0, 0], "isRotate": false, "isCircle": true}; rotation is Euler degrees.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/FieldIO.h"
#include "platform/core/Mesh.h"

namespace flingblade {

struct WeaponProp {
  std::shared_ptr<engine::Mesh> mesh;
  glm::vec3 location{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isRotate = false;
  bool isCircle = false;
};

}  // namespace flingblade

namespace engine {

template <>
struct FieldTraits<flingblade::WeaponProp> {
  static bool Read(const Json& j, flingblade::WeaponProp& v, FieldReader& r);
  static Json Write(const flingblade::WeaponProp& v, FieldWriter& w);
};

}  // namespace engine
