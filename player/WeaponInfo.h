#pragma once
// One weapon the level's weapon can show, by catalogue index: its mesh (the blade along +y, the
// grip around the origin, so the throw turns it tip first), its resting turn, where the two hands
// hold it (in the weapon's local space), and whether it spins when thrown.
//
// Templates write {"weapon": "player/weapons/Weapon_1", "angle": [0, 0, -30], "isRotate": true,
// "gripLeft": [0, -0.15, 0], "gripRight": [0, -0.35, 0]}; angle is Euler degrees.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/FieldIO.h"
#include "platform/core/Mesh.h"
#include "platform/render/Texture.h"

namespace flingblade {

struct WeaponInfo {
  std::shared_ptr<engine::Mesh> weapon;
  glm::quat angle{1.0f, 0.0f, 0.0f, 0.0f};
  bool isRotate = false;
  glm::vec3 gripLeft{0.0f};
  glm::vec3 gripRight{0.0f};
};

// One skin, by catalogue index: the body mesh (skinned over the ragdoll's bones) and its texture.
struct SkinInfo {
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Texture> texture;
};

// One weapon as the shop's preview holds it: its mesh and where the preview's weapon object sits
// in the hand. Templates write {"mesh": "player/weapons/Weapon_1", "position": [x, y, z],
// "angle": [0, 0, -30]}.
struct PreviewWeaponInfo {
  std::shared_ptr<engine::Mesh> mesh;
  glm::vec3 position{0.0f};
  glm::quat angle{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace flingblade

namespace engine {

template <>
struct FieldTraits<flingblade::WeaponInfo> {
  static bool Read(const Json& j, flingblade::WeaponInfo& v, FieldReader& r);
  static Json Write(const flingblade::WeaponInfo& v, FieldWriter& w);
};

template <>
struct FieldTraits<flingblade::SkinInfo> {
  static bool Read(const Json& j, flingblade::SkinInfo& v, FieldReader& r);
  static Json Write(const flingblade::SkinInfo& v, FieldWriter& w);
};

template <>
struct FieldTraits<flingblade::PreviewWeaponInfo> {
  static bool Read(const Json& j, flingblade::PreviewWeaponInfo& v, FieldReader& r);
  static Json Write(const flingblade::PreviewWeaponInfo& v, FieldWriter& w);
};

}  // namespace engine
