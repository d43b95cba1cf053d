#include "app/InputScript.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace flingblade {

const char* PointerTypeName(engine::PointerEventType type) {
  switch (type) {
    case engine::PointerEventType::Down:
      return "down";
    case engine::PointerEventType::Drag:
      return "drag";
    case engine::PointerEventType::Up:
      return "up";
  }
  return "down";
}

bool PointerTypeFromName(const std::string& name, engine::PointerEventType& type) {
  if (name == "down") {
    type = engine::PointerEventType::Down;
  } else if (name == "drag") {
    type = engine::PointerEventType::Drag;
  } else if (name == "up") {
    type = engine::PointerEventType::Up;
  } else {
    return false;
  }
  return true;
}

bool ParsePointerLine(const nlohmann::json& j, ScriptedPointer& pointer, std::string& error) {
  if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 1) {
    error = "\"frame\" must be a whole number from 1";
    return false;
  }
  if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number()) {
    error = "\"x\" and \"y\" must be numbers (reference pixels)";
    return false;
  }
  if (!PointerTypeFromName(j.value("type", ""), pointer.event.type)) {
    error = "\"type\" must be \"down\", \"drag\" or \"up\"";
    return false;
  }
  pointer.frame = j["frame"].get<long long>();
  pointer.event.position = {j["x"].get<float>(), j["y"].get<float>()};
  return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptedPointer>& script,
                     std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string text;
  long long lastFrame = 0;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = path + ":" + std::to_string(line) + ": ";
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    ScriptedPointer pointer;
    if (!ParsePointerLine(j, pointer, error)) {
      error = where + error;
      return false;
    }
    if (pointer.frame < lastFrame) {
      error = where + "frames must not go backwards";
      return false;
    }
    lastFrame = pointer.frame;
    script.push_back(pointer);
  }
  return true;
}

}  // namespace flingblade
