#pragma once
// The project settings file (assets/ProjectSettings.json): layer names, the physics collision
// matrix, the fixed step. Read once at start-up; other engine folders read their own sections.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ProjectSettings {
 public:
  // false with a logged error when the file is missing or broken; defaults stay in force.
  static bool Load(const std::string& path);
  static void LoadFromJson(const nlohmann::json& settings);
  static const nlohmann::json& Json();

  // Seconds of one physics step: "fixedTimestep", when it is a number from kShortestFixedStep to
  // kLongestFixedStep; otherwise (logged) the project's 0.015.
  static float FixedTimestep();
  static constexpr double kShortestFixedStep = 0.001;
  static constexpr double kLongestFixedStep = 0.1;

  // -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // A mask of the named layers; unknown names add nothing.
  static unsigned LayerMask(std::initializer_list<std::string> names);

  static constexpr int kLayerCount = 32;
};

}  // namespace engine
