// The project settings from any text: layers, the fixed step and both collision matrices are read
// as the engine reads them, and the fixed step always stays in its range.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/physics/LayerCollisionMatrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const nlohmann::json settings =
      nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (settings.is_discarded() || !settings.is_object()) return 0;
  engine::ProjectSettings::LoadFromJson(settings);
  const float step = engine::ProjectSettings::FixedTimestep();
  if (!(step >= engine::ProjectSettings::kShortestFixedStep * 0.999 &&
        step <= engine::ProjectSettings::kLongestFixedStep * 1.001)) {
    __builtin_trap();
  }
  for (const char* section : {"collisionMatrix", "collisionMatrix2D"}) {
    engine::LayerCollisionMatrix matrix;
    matrix.Load(settings.contains(section) ? settings[section] : nlohmann::json(), section);
  }
  for (int layer = 0; layer < engine::ProjectSettings::kLayerCount; ++layer) {
    const std::string name = engine::ProjectSettings::LayerToName(layer);
    if (!name.empty() && engine::ProjectSettings::NameToLayer(name) < 0) __builtin_trap();
  }
  return 0;
}
