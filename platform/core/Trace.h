#pragma once
// The run trace: one JSON object a line, each stamped with the frame, game time and real time.
// Kinds written by the engine and the game: "scene_loaded", "log", "pref_written", "forced_write",
// "stage", "analytics", "attribution", "ad_request", "ad_callback", "haptic", "sound".
// Main thread only: worker threads hand their events to the main thread first.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  struct Stamp {
    long long frame = 0;
    double gameTime = 0;
    double realTime = 0;
  };

  // Opens (truncates) the trace file; false with a logged error when it cannot be written.
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();

  // The frame loop installs the clock that stamps every line.
  static void SetStampSource(std::function<Stamp()> source);

  static void Write(const std::string& kind, nlohmann::json fields);

  // Tests observe the trace without a file.
  using Listener = std::function<void(const nlohmann::json& line)>;
  static void SetListener(Listener listener);
};

}  // namespace engine
