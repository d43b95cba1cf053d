#pragma once
// The worker threads of the services. Each task runs on a thread of its own; a task may start
// more tasks. Destroying this joins them all, so a task never outlives the service it uses.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::services {

class WorkerTasks {
 public:
  WorkerTasks() = default;
  WorkerTasks(const WorkerTasks&) = delete;
  WorkerTasks& operator=(const WorkerTasks&) = delete;
  ~WorkerTasks() { WaitAll(); }

  void Run(std::function<void()> task);
  // Returns once every task, including those started by tasks meanwhile, has ended. Headless runs
  // call it at the end of every frame, so a worker's hand-over reaches the same frame every run.
  void WaitAll();

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace engine::services
