#pragma once
// The enemies' looks, made by code and added to Resources under:
//   enemies/Body      the body mesh, skinned over Bones(); it is painted in shades of white, so
//                     the material's colour gives each enemy its own (and grey once dead)
//   enemies/Hat_N     the hats (kHatCount of them), unskinned, built about the hat's own origin
//                     (the crown of the head)
// The body faces +z (turn it +90 degrees about y to face right); its bones are the prefab's
// (assets/enemies/MakePrefabs.py writes assets/prefabs/enemies/ from the same layout, and a test
// holds the two together).

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace flingblade {

class EnemyAssets {
 public:
  static constexpr int kHatCount = 3;
  static constexpr const char* kBodyPath = "enemies/Body";

  struct Bone {
    const char* name;
    int parent;          // index in the list, -1 for the root bone
    glm::vec3 position;  // of the bone's origin in the body's space, feet at y = 0
  };
  static const std::vector<Bone>& Bones();
  static int BoneIndex(const std::string& name);

  static std::string HatPath(int index);
  static std::shared_ptr<engine::Mesh> BodyMesh();
  static std::shared_ptr<engine::Mesh> HatMesh(int index);

  static void Register();
};

}  // namespace flingblade
