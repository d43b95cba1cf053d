/*
 * Reads pointer scripts into a list of events with their frames. LoadInputScript opens the file
 * and hands the stream to ReadInputScript, which parses line by line, has ParsePointerLine check
 * each object, and adds the file name and line number to whatever error comes back. Recordings
 * share ParsePointerLine, so a change to its rules affects both formats.
 */
#include "app/InputScript.h"

#include <fstream>

#include "platform/core/FieldIO.h"

namespace flingblade {

namespace {

// Far beyond any screen, yet small enough that a drag's length stays finite in floats.
constexpr float kFarthestPosition = 1e6f;

}  // namespace

// The inverse of PointerTypeFromName; the two must keep the same three names. The return after the
// switch is reached only by a value outside the enumeration.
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

// On failure the pointer may already hold a new frame or type, so callers must drop it. A frame of
// 0 or 1.5 is refused, while a position of exactly 1000000 passes.
bool ParsePointerLine(const nlohmann::json& j, ScriptedPointer& pointer, std::string& error) {
  if (!j.contains("frame") || !j["frame"].is_number_integer() ||
      !engine::ReadFittingNumber(j["frame"], pointer.frame) || pointer.frame < 1) {
    error = "\"frame\" must be a whole number from 1";
    return false;
  }
  glm::vec2 position{0.0f};
  if (!j.contains("x") || !engine::ReadFittingNumber(j["x"], position.x) || !j.contains("y") ||
      !engine::ReadFittingNumber(j["y"], position.y) ||
      glm::any(glm::greaterThan(glm::abs(position), glm::vec2(kFarthestPosition)))) {
    error = "\"x\" and \"y\" must be numbers (reference pixels) within +-1000000";
    return false;
  }
  const auto type = j.find("type");
  // Reading a text from another JSON type would throw, so a missing or non-text type becomes a
  // name that PointerTypeFromName refuses.
  const std::string typeName =
      type != j.end() && type->is_string() ? type->get<std::string>() : std::string();
  if (!PointerTypeFromName(typeName, pointer.event.type)) {
    error = "\"type\" must be \"down\", \"drag\" or \"up\"";
    return false;
  }
  pointer.event.position = position;
  return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptedPointer>& script,
                     std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  return ReadInputScript(in, path, script, error);
}

// Entries are appended to script without clearing it, and those read before a bad line stay there.
bool ReadInputScript(std::istream& in, const std::string& name,
                     std::vector<ScriptedPointer>& script, std::string& error) {
  std::string text;
  long long lastFrame = 0;
  // Blank lines are counted too, so the number in an error matches the one an editor shows.
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = name + ":" + std::to_string(line) + ": ";
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    ScriptedPointer pointer;
    if (!ParsePointerLine(j, pointer, error)) {
      error = where + error;
      return false;
    }
    // Several events may share a frame: 10, 10, 12 is accepted, but an 11 after that is refused.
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
