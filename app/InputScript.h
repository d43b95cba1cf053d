#pragma once
// Pointer scripts: one JSON object a line, {"frame": 120, "type": "down", "x": 540, "y": 700},
// type down, drag or up, positions in reference pixels from the bottom-left. A script plays
// through the same input queue as a real finger, one frame each 1/60 s; a recording (Replay.h)
// writes its touches in the same form.

#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Input.h"

namespace flingblade {

struct ScriptedPointer {
  long long frame = 0;
  engine::PointerEvent event;
};

// Reads a whole script; false with "file:line: what is wrong" in error. Lines must be in frame
// order; blank lines are skipped.
bool LoadInputScript(const std::string& path, std::vector<ScriptedPointer>& script,
                     std::string& error);
// The same from any stream; name stands for the file in the errors.
bool ReadInputScript(std::istream& in, const std::string& name,
                     std::vector<ScriptedPointer>& script, std::string& error);

// One pointer line of a script or a recording; false with what is wrong in error.
bool ParsePointerLine(const nlohmann::json& line, ScriptedPointer& pointer, std::string& error);

// "down", "drag" and "up"; PointerTypeFromName is false for any other name.
const char* PointerTypeName(engine::PointerEventType type);
bool PointerTypeFromName(const std::string& name, engine::PointerEventType& type);

}  // namespace flingblade
