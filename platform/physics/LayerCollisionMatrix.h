#pragma once
// Which layers touch which: all pairs by default, minus the pairs the project settings list
// (ProjectSettings.json; "collisionMatrix2D", when present, replaces it for 2D physics):
//
//   "collisionMatrix": {"ignore": [["PlayerHand", "Player"], [8, 8]]}
//
// Layers are named as in the "layers" section or given by number. A pair that names an unknown
// layer is skipped with an error in the log.

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix();

  // Reads section["ignore"]; sectionName names the section in messages.
  void Load(const nlohmann::json& section, const std::string& sectionName);

  bool Collides(int layerA, int layerB) const {
    return (rows_[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
  }
  void SetCollides(int layerA, int layerB, bool collides);
  // The layers layer touches, as a mask.
  std::uint32_t Row(int layer) const { return rows_[static_cast<size_t>(layer & 31)]; }

 private:
  std::array<std::uint32_t, 32> rows_;
};

}  // namespace engine
