/*
 * Turns a run into a log of JSON lines through one output stream. Open creates the file and writes
 * the header; the caller then brackets each frame with BeforeFrame and AfterFrame, and finishes
 * with End. Each line goes through Write, which also watches for stream errors.
 */
#include "app/RunRecorder.h"

#include "app/InputScript.h"
#include "app/StateHash.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace flingblade {

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::string& path,
                                               const RecordingHeader& header, std::string& error) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<RunRecorder> recorder(new RunRecorder());
  recorder->out_.open(path, std::ios::trunc);
  if (!recorder->out_) {
    error = path + ": the file cannot be written";
    return nullptr;
  }
  recorder->path_ = path;
  recorder->hashEvery_ = header.hashEvery;
  // Starting from the header's size, the first frame gets a size line only if the window differs
  // from it.
  recorder->lastSize_ = header.size;
  recorder->Write(header.ToJson());
  return recorder;
}

void RunRecorder::Write(const nlohmann::ordered_json& line) {
  out_ << line.dump() << '\n';
  // A failed stream stays failed and drops later lines, so failed_ keeps this to one log entry.
  if (!out_ && !failed_) {
    failed_ = true;
    engine::Log::Error("--record {}: writing failed; the recording is incomplete", path_);
  }
}

void RunRecorder::BeforeFrame(long long frame, double realSeconds) {
  const glm::ivec2 size = engine::Input::ScreenSize();
  if (size != lastSize_) {
    Write({{"frame", frame}, {"type", "size"}, {"w", size.x}, {"h", size.y}});
    lastSize_ = size;
  }
  for (const engine::PointerEvent& e : engine::Input::QueuedPointers()) {
    nlohmann::ordered_json line{{"frame", frame},
                                {"type", PointerTypeName(e.type)},
                                {"x", e.position.x},
                                {"y", e.position.y}};
    if (e.pointerId != 0) line["id"] = e.pointerId;
    Write(line);
  }
  for (const engine::KeyEvent& key : engine::Input::QueuedKeys()) {
    nlohmann::ordered_json line{{"frame", frame}};
    // An event carrying text is written as text alone, without its key code.
    if (key.text.empty()) {
      line["type"] = "key";
      line["key"] = key.key;
    } else {
      line["type"] = "text";
      line["text"] = key.text;
    }
    if (key.alt) line["alt"] = true;
    Write(line);
  }
  Write({{"frame", frame}, {"dt", realSeconds}});
}

void RunRecorder::AfterFrame(long long frame, engine::Engine& engine) {
  // With hashEvery_ at 60, frames 60, 120 and 180 get a hash.
  if (frame % hashEvery_ != 0) return;
  Write({{"frame", frame}, {"hash", StateHashText(StateHash(engine))}});
  out_.flush();  // a crash loses at most the frames since the last hash
}

void RunRecorder::End(long long lastFrame) {
  Write({{"frame", lastFrame}, {"end", true}});
  out_.flush();
}

// With FrameCount() at 41, the line is written for frame 42.
void RunRecorder::OnApplicationPause(bool paused) {
  // Between frames: it belongs to the frame that runs next.
  Write({{"frame", engine::Time::FrameCount() + 1}, {"type", paused ? "pause" : "resume"}});
}

}  // namespace flingblade
