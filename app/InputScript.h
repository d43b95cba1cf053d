#pragma once
// Pointer scripts: one JSON object a line, {"frame": 120, "type": "down", "x": 540, "y": 700},
// type down, drag or up, positions in reference pixels from the bottom-left. A script plays
// through the same input queue as a real finger; a recording writes the same format.

#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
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

class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(std::vector<ScriptedPointer> script) : script_(std::move(script)) {}
  // Queues the events of the given frame; call before running it.
  void QueueFrame(long long frame);
  bool Finished() const { return next_ >= script_.size(); }

 private:
  std::vector<ScriptedPointer> script_;
  size_t next_ = 0;
};

// Writes every pointer event that reaches a frame, in the script format.
class InputRecorder : public engine::EngineSystem {
 public:
  explicit InputRecorder(const std::string& path);
  bool IsOpen() const { return out_.is_open(); }
  void OnFrameStart() override;

 private:
  std::ofstream out_;
};

}  // namespace flingblade
