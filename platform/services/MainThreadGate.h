#pragma once
// Lets service code that may run on a worker thread log and trace: the log and the trace belong to
// the main thread, so from anywhere else the work waits for the start of the next frame.

#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace engine::services {

class MainThreadGate {
 public:
  // Built on the main thread; the engine must outlive it.
  explicit MainThreadGate(Engine& engine);

  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Now on the main thread, else at the start of the next frame.
  void Run(std::function<void()> task) const;

  void Trace(const std::string& kind, nlohmann::json fields) const;
  void Info(std::string message) const;
  void Warning(std::string message) const;
  void Error(std::string message) const;

 private:
  Engine& engine_;
  std::thread::id mainThread_;
};

}  // namespace engine::services
