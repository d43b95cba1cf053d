#pragma once
// What a run plays back frame by frame: a hand-written pointer script, or a recording of a play.
//
// A recording is JSON lines: first its header (RecordingHeader), then for each frame what it took
// in before it ran and how much real time it had:
//   {"frame": 7, "type": "down", "x": 540.5, "y": 700.25}      a touch, as in a pointer script
//   {"frame": 7, "type": "key", "key": 27}                       a key ("alt": true with Alt held)
//   {"frame": 7, "type": "text", "text": "4"}                    typed text
//   {"frame": 7, "type": "size", "w": 540, "h": 960}             the window resized, in pixels
//   {"frame": 7, "type": "pause"} / {"frame": 7, "type": "resume"}   the app left and came back
//   {"frame": 7, "dt": 0.016734}                                 the frame's real seconds
//   {"frame": 60, "hash": "89ab..."}                             StateHash after the frame
//   {"frame": 1234, "end": true}                                 the last frame of the run
// Every frame has its "dt", so a replay runs the very frames the play ran.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/RecordingHeader.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace flingblade {

class Replay {
 public:
  struct FrameInput {
    enum class Kind { Pointer, Key, Size, Pause, Resume };
    long long frame = 0;
    Kind kind = Kind::Pointer;
    engine::PointerEvent pointer;
    engine::KeyEvent key;
    glm::ivec2 size{0};
  };

  Replay() = default;
  explicit Replay(const std::vector<ScriptedPointer>& script);

  // A recording or a pointer script, told apart by the recording's header line; false with
  // "file:line: what is wrong" in error.
  static bool Load(const std::string& path, Replay& replay, std::string& error);

  const std::optional<RecordingHeader>& Header() const { return header_; }

  // Before the frame runs: its window changes happen and its touches and keys are queued.
  void ApplyInputs(long long frame, engine::Engine& engine);
  // The recorded real time of the frame; fallback for a script or past the recording's end.
  double FrameTime(long long frame, double fallback) const;
  const std::string* RecordedHash(long long frame) const;
  // Every input has been applied.
  bool Finished() const { return next_ >= inputs_.size(); }
  int HashCount() const { return static_cast<int>(hashes_.size()); }
  std::optional<long long> EndFrame() const { return end_; }

 private:
  bool ReadRecordingLine(const nlohmann::json& line, std::string& error);

  std::optional<RecordingHeader> header_;
  std::vector<FrameInput> inputs_;  // in frame order
  size_t next_ = 0;
  std::vector<double> frameTimes_;  // frame N at N - 1
  std::map<long long, std::string> hashes_;
  std::optional<long long> end_;
};

}  // namespace flingblade
