/*
 * Starts one thread per task and joins them in rounds until none is left.
 */
#include "platform/services/WorkerTasks.h"

namespace engine::services {

void WorkerTasks::Run(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  threads_.emplace_back(std::move(task));
}

void WorkerTasks::WaitAll() {
  for (;;) {
    std::vector<std::thread> running;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Joined outside the lock, because a running task may call Run, which needs the mutex.
      running.swap(threads_);
    }
    if (running.empty()) return;
    for (std::thread& thread : running) thread.join();
  }
}

}  // namespace engine::services
