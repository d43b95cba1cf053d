#pragma once
// The player's and the weapons' looks, made by code and added to Resources under:
//   player/skins/Skin_N     the body mesh (Mesh) and its palette (Texture) of skin N
//   player/weapons/Weapon_N the mesh of weapon N (blade along +y, grip just below the origin)
//   player/Arrow            the aim arrow (base at the origin, pointing along +y, 3 units long at
//   full
//                           scale)
// N follows the catalogue's indexes (assets/catalogue/Catalogue.json). A new engine drops
// every added asset, so call Register after creating one and before loading a template.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"
#include "platform/render/Texture.h"

namespace flingblade {

class PlayerAssets {
 public:
  static constexpr int kSkinCount = 8;
  static constexpr int kWeaponCount = 8;

  // The ragdoll's bones in the bind pose, parents first. Positions are of the bone's origin in
  // the ragdoll root's space (feet at y = 0, facing +x). The prefab assets/prefabs/player/
  // Player.json places its bones at these points; a test holds the two together.
  struct Bone {
    const char* name;
    int parent;  // index in the list, -1 for the root bone
    glm::vec3 position;
    // The limb's solid (and capsule collider) in the bone's space: from a to b, radius.
    glm::vec3 a;
    glm::vec3 b;
    float radius;
  };
  static const std::vector<Bone>& Bones();
  static int BoneIndex(const std::string& name);

  static std::string SkinPath(int index);
  static std::string WeaponPath(int index);
  static constexpr const char* kArrowPath = "player/Arrow";

  static std::shared_ptr<engine::Mesh> SkinMesh(int index);
  static std::shared_ptr<engine::Texture> SkinTexture(int index);
  static std::shared_ptr<engine::Mesh> WeaponMesh(int index);
  static std::shared_ptr<engine::Mesh> ArrowMesh();

  static void Register();
};

}  // namespace flingblade
