#include "app/InputScript.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"

namespace flingblade {

namespace {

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
    if (!j.contains("frame") || !j["frame"].is_number_integer() ||
        j["frame"].get<long long>() < 1) {
      error = where + "\"frame\" must be a whole number from 1";
      return false;
    }
    if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number()) {
      error = where + "\"x\" and \"y\" must be numbers (reference pixels)";
      return false;
    }
    const std::string type = j.value("type", "");
    ScriptedPointer pointer;
    if (type == "down") {
      pointer.event.type = engine::PointerEventType::Down;
    } else if (type == "drag") {
      pointer.event.type = engine::PointerEventType::Drag;
    } else if (type == "up") {
      pointer.event.type = engine::PointerEventType::Up;
    } else {
      error = where + "\"type\" must be \"down\", \"drag\" or \"up\"";
      return false;
    }
    pointer.frame = j["frame"].get<long long>();
    if (pointer.frame < lastFrame) {
      error = where + "frames must not go backwards";
      return false;
    }
    lastFrame = pointer.frame;
    pointer.event.position = {j["x"].get<float>(), j["y"].get<float>()};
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
