#include "app/InputScript.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldIO.h"
#include "platform/core/Time.h"

namespace flingblade {

namespace {

// Far beyond any screen, yet small enough that a drag's length stays finite in floats.
constexpr float kFarthestPosition = 1e6f;

const char* TypeName(engine::PointerEventType type) {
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

}  // namespace

bool LoadInputScript(const std::string& path, std::vector<ScriptedPointer>& script,
                     std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  return ReadInputScript(in, path, script, error);
}

bool ReadInputScript(std::istream& in, const std::string& name,
                     std::vector<ScriptedPointer>& script, std::string& error) {
  std::string text;
  long long lastFrame = 0;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = name + ":" + std::to_string(line) + ": ";
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    ScriptedPointer pointer;
    if (!j.contains("frame") || !j["frame"].is_number_integer() ||
        !engine::ReadFittingNumber(j["frame"], pointer.frame) || pointer.frame < 1) {
      error = where + "\"frame\" must be a whole number from 1";
      return false;
    }
    glm::vec2 position{0.0f};
    if (!j.contains("x") || !engine::ReadFittingNumber(j["x"], position.x) || !j.contains("y") ||
        !engine::ReadFittingNumber(j["y"], position.y) ||
        glm::any(glm::greaterThan(glm::abs(position), glm::vec2(kFarthestPosition)))) {
      error = where + "\"x\" and \"y\" must be numbers (reference pixels) within +-1000000";
      return false;
    }
    const auto type = j.find("type");
    const std::string typeName =
        type != j.end() && type->is_string() ? type->get<std::string>() : std::string();
    if (typeName == "down") {
      pointer.event.type = engine::PointerEventType::Down;
    } else if (typeName == "drag") {
      pointer.event.type = engine::PointerEventType::Drag;
    } else if (typeName == "up") {
      pointer.event.type = engine::PointerEventType::Up;
    } else {
      error = where + "\"type\" must be \"down\", \"drag\" or \"up\"";
      return false;
    }
    if (pointer.frame < lastFrame) {
      error = where + "frames must not go backwards";
      return false;
    }
    lastFrame = pointer.frame;
    pointer.event.position = position;
    script.push_back(pointer);
  }
  return true;
}

void InputScriptPlayer::QueueFrame(long long frame) {
  while (next_ < script_.size() && script_[next_].frame <= frame) {
    engine::Input::QueuePointer(script_[next_].event);
    ++next_;
  }
}

InputRecorder::InputRecorder(const std::string& path) : out_(path, std::ios::trunc) {}

void InputRecorder::OnFrameStart() {
  for (const engine::PointerEvent& e : engine::Input::PointerEvents()) {
    nlohmann::ordered_json line;
    line["frame"] = engine::Time::FrameCount();
    line["type"] = TypeName(e.type);
    line["x"] = e.position.x;
    line["y"] = e.position.y;
    out_ << line.dump() << '\n';
  }
  out_.flush();
}

}  // namespace flingblade
