#pragma once
// The hazards' looks (balls and shields are the builtin sphere with a material of their own), made
// by code and added to Resources under:
//   hazards/SawBlade    a toothed steel disc of radius 1 in the x-y plane, hub along z
//   hazards/Bomb        a round black bomb of radius 0.5 with its cap; the fuse stands on +y
//   hazards/Mine        the moving bomb: a red sphere of radius 0.5 with spikes all round
//   hazards/Wave        the shock-wave ring: an annulus of outer radius 0.5 in the x-y plane
//   hazards/CannonBase  a cannon's carriage, wheels on both sides, symmetric about x = 0
//   hazards/CannonBarrel  a barrel turning about its pivot at the origin, muzzle at (-1.1, 0, 0)
//   hazards/Glow        a soft white disc fading to clear at its rim (Texture), for the blasts'
//                       particles
// Like the player's assets, a new engine drops them, so Register runs after creating one.

#include <memory>
#include <string>

#include "platform/core/Mesh.h"
#include "platform/render/Texture.h"

namespace flingblade {

class HazardAssets {
 public:
  static constexpr const char* kSawBlade = "hazards/SawBlade";
  static constexpr const char* kBomb = "hazards/Bomb";
  static constexpr const char* kMine = "hazards/Mine";
  static constexpr const char* kWave = "hazards/Wave";
  static constexpr const char* kCannonBase = "hazards/CannonBase";
  static constexpr const char* kCannonBarrel = "hazards/CannonBarrel";
  static constexpr const char* kGlow = "hazards/Glow";

  static constexpr int kSawTeeth = 16;

  static std::shared_ptr<engine::Mesh> SawBlade();
  static std::shared_ptr<engine::Mesh> Bomb();
  static std::shared_ptr<engine::Mesh> Mine();
  static std::shared_ptr<engine::Mesh> Wave();
  static std::shared_ptr<engine::Mesh> CannonBase();
  static std::shared_ptr<engine::Mesh> CannonBarrel();
  static std::shared_ptr<engine::Texture> Glow();

  static void Register();
};

}  // namespace flingblade
