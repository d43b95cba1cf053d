/*
 * Keeps one 32-bit mask per layer, in which a set bit means that the two layers touch. Load starts
 * from all bits set and clears those of the listed pairs.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"

namespace engine {

namespace {

// Accepts a layer number or name. Load takes any negative result as unknown.
int ReadLayer(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    int layer = value.get<int>();
    return layer >= 0 && layer < ProjectSettings::kLayerCount ? layer : -1;
  }
  if (value.is_string()) return ProjectSettings::NameToLayer(value.get<std::string>());
  return -1;
}

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
  rows_.fill(~0u);
}

// Writes both rows so that the order of the layers does not matter. For 2 and 5 it changes bit 5
// of row 2 and bit 2 of row 5. Layers wrap at 32, so 33 means 1.
void LayerCollisionMatrix::SetCollides(int layerA, int layerB, bool collides) {
  const std::uint32_t bitA = 1u << (layerA & 31);
  const std::uint32_t bitB = 1u << (layerB & 31);
  if (collides) {
    rows_[static_cast<size_t>(layerA & 31)] |= bitB;
    rows_[static_cast<size_t>(layerB & 31)] |= bitA;
  } else {
    rows_[static_cast<size_t>(layerA & 31)] &= ~bitB;
    rows_[static_cast<size_t>(layerB & 31)] &= ~bitA;
  }
}

void LayerCollisionMatrix::Load(const nlohmann::json& section, const std::string& sectionName) {
  // Reset first, so that loading again drops the earlier pairs and a missing or malformed section
  // leaves everything touching.
  rows_.fill(~0u);
  if (section.is_null()) return;
  if (!section.is_object() || !section.contains("ignore") || !section["ignore"].is_array()) {
    Log::Error(
        "project settings: {} must be {{\"ignore\": [[layer, layer], ...]}}; every layer touches "
        "every other",
        sectionName);
    return;
  }
  const nlohmann::json& pairs = section["ignore"];
  for (size_t i = 0; i < pairs.size(); ++i) {
    const nlohmann::json& pair = pairs[i];
    const int a = pair.is_array() && pair.size() == 2 ? ReadLayer(pair[0]) : -1;
    const int b = pair.is_array() && pair.size() == 2 ? ReadLayer(pair[1]) : -1;
    if (a < 0 || b < 0) {
      Log::Error(
          "project settings: {}.ignore[{}] = {} is not a pair of known layer names "
          "or numbers 0..31; it is skipped",
          sectionName, i, pair.dump());
      continue;
    }
    SetCollides(a, b, false);
  }
}

}  // namespace engine
