#pragma once
// Writes a recording of the run (the format is described in Replay.h): before each frame the
// touches, keys and window changes it is about to take in, taken from the input queue before any
// system sees them (so the touch that closes a full-screen ad is there too), and the frame's real
// time; after every hashEvery-th frame the state hash. The app's pauses reach it as a system.

#include <fstream>
#include <memory>
#include <string>

#include "app/RecordingHeader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace flingblade {

class RunRecorder : public engine::EngineSystem {
 public:
  // Null, with the reason in error, when the file cannot be written.
  static std::unique_ptr<RunRecorder> Open(const std::string& path, const RecordingHeader& header,
                                           std::string& error);

  void BeforeFrame(long long frame, double realSeconds);
  void AfterFrame(long long frame, engine::Engine& engine);
  // The run's last frame; the file is complete once this is written.
  void End(long long lastFrame);

  void OnApplicationPause(bool paused) override;

 private:
  RunRecorder() = default;
  void Write(const nlohmann::ordered_json& line);

  std::ofstream out_;
  std::string path_;
  int hashEvery_ = 60;
  glm::ivec2 lastSize_{0};
  bool failed_ = false;
};

}  // namespace flingblade
