#pragma once
// The run trace: one JSON object a line, each stamped with the frame, game time and real time.
// Kinds written by the engine and the game: "scene_loaded", "log", "pref_written", "forced_write",
// "stage", "analytics", "attribution", "ad_request", "ad_callback", "haptic", "sound", and at the
// end of a windowed run "frame_cpu".
// Written from a worker thread, a line is handed to the main thread and stamped there, at the
// start of the next frame.

#include <functional>
#include <string>
#include <thread>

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

  // The frame loop installs the clock that stamps every line, and the way to reach its thread.
  static void SetStampSource(std::function<Stamp()> source);
  using Poster = std::function<void(std::function<void()>)>;
  static void SetMainThread(std::thread::id mainThread, Poster poster);
  // True on the main thread, and whenever no main thread is set.
  static bool OnMainThread();
  // Runs task now on the main thread, or hands it to the main thread from any other.
  static void RunOnMainThread(std::function<void()> task);

  static void Write(const std::string& kind, nlohmann::json fields);

  // Tests observe the trace without a file.
  using Listener = std::function<void(const nlohmann::json& line)>;
  static void SetListener(Listener listener);
};

}  // namespace engine
