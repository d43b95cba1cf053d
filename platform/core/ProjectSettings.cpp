/*
 * Holds one process-wide set of project settings and answers queries from it. Load parses a file
 * and passes the JSON object to LoadFromJson, which replaces the kept document, the fixed step and
 * the layer names together. Before any load, and for whatever a document leaves out, the built-in
 * values apply. Wrong entries are logged and passed over, so one bad layer does not spoil the
 * rest.
 */
#include "platform/core/ProjectSettings.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

struct SettingsState {
  nlohmann::json json = nlohmann::json::object();
  std::string file = "project settings";
  float fixedTimestep = Time::kProjectFixedStep;
  std::string layerNames[ProjectSettings::kLayerCount];

  SettingsState() { ResetLayers(); }
  // Every name is cleared first, so a second load keeps nothing from the earlier one. An empty
  // string marks a layer without a name, such as 3 here.
  void ResetLayers() {
    for (auto& name : layerNames) name.clear();
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
  }
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

// Too short a step runs the physics thousands of times a frame; too long a one tunnels through
// every wall.
float ReadFixedTimestep(const nlohmann::json& settings, const std::string& file) {
  const auto found = settings.find("fixedTimestep");
  // A missing key is normal and is not logged.
  if (found == settings.end()) return Time::kProjectFixedStep;
  if (found->is_number()) {
    const double seconds = found->get<double>();
    // Compared as double, before narrowing: 0.1 passes here, but as a float it is about
    // 0.1000000015 and would fall above the limit.
    if (seconds >= ProjectSettings::kShortestFixedStep &&
        seconds <= ProjectSettings::kLongestFixedStep) {
      return static_cast<float>(seconds);
    }
  }
  Log::Error("{}: fixedTimestep = {} must be a number of seconds from {} to {}; {} is used", file,
             found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
             ProjectSettings::kShortestFixedStep, ProjectSettings::kLongestFixedStep,
             Time::kProjectFixedStep);
  return Time::kProjectFixedStep;
}

}  // namespace

bool ProjectSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("project settings '{}' cannot be read; built-in defaults are used", path);
    return false;
  }
  // The false turns parse exceptions off; a syntax error comes back as a discarded value instead.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    Log::Error("project settings '{}' are not a JSON object; built-in defaults are used", path);
    return false;
  }
  // Set before LoadFromJson, because the fixed step's error message names this file.
  State().file = path;
  LoadFromJson(settings);
  return true;
}

void ProjectSettings::LoadFromJson(const nlohmann::json& settings) {
  SettingsState& state = State();
  state.json = settings;
  state.ResetLayers();
  state.fixedTimestep = ReadFixedTimestep(settings, state.file);
  if (!settings.contains("layers") || !settings["layers"].is_object()) return;
  for (const auto& [key, value] : settings["layers"].items()) {
    // std::stoi throws on a key that is no number or too large for an int; layer then stays -1 and
    // the range check below logs it.
    int layer = -1;
    try {
      layer = std::stoi(key);
    } catch (const std::exception&) {
    }
    if (layer < 0 || layer >= kLayerCount || !value.is_string()) {
      Log::Error("project settings: layer '{}' must be a number 0..31 with a name", key);
      continue;
    }
    // Replaces a built-in name only where the document gives that number: {"8": "Enemy"} leaves
    // layer 0 as "Default".
    state.layerNames[layer] = value.get<std::string>();
  }
}

const nlohmann::json& ProjectSettings::Json() {
  return State().json;
}

float ProjectSettings::FixedTimestep() {
  return State().fixedTimestep;
}

int ProjectSettings::NameToLayer(const std::string& name) {
  // Without this test an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    // With duplicate names the lowest layer wins.
    if (State().layerNames[i] == name) return i;
  }
  return -1;
}

// Empty both for a number out of range and for a layer without a name.
std::string ProjectSettings::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return State().layerNames[layer];
}

unsigned ProjectSettings::LayerMask(std::initializer_list<std::string> names) {
  unsigned mask = 0;
  for (const std::string& name : names) {
    int layer = NameToLayer(name);
    // The unsigned 1 keeps the shift valid up to layer 31. With the built-in names, "Default" and
    // "UI" give 1 | 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
