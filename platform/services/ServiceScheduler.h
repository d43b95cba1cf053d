#pragma once
// The timed work of the desktop services, run at the start of each frame: tasks after some game
// seconds (ad loads follow the time scale, as the engine's clock does) or real seconds (an ad's
// own countdown does not), or simply at the next frame. Main thread.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::services {

class ServiceScheduler {
 public:
  void AfterGameSeconds(double seconds, std::function<void()> task);
  void AfterRealSeconds(double seconds, std::function<void()> task);
  // The next frame at the earliest, whatever the time scale.
  void NextFrame(std::function<void()> task) { AfterGameSeconds(0, std::move(task)); }

  // Runs the due tasks: game-clock ones by due time, then real-clock ones, ties in the order they
  // were scheduled. A task scheduled in this frame waits for a later one, so a handler that loads
  // again at once cannot loop within a frame.
  void RunDue();

 private:
  struct Entry {
    bool realClock = false;
    double due = 0;
    long long frame = 0;
    std::uint64_t order = 0;
    std::function<void()> task;
  };

  void Add(bool realClock, double seconds, std::function<void()> task);

  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine::services
