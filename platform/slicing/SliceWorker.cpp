/*
 * Passes cuts from the main thread to one worker thread and back. A submitted task sits in two
 * lists: the worker takes it from the locked queue, while the main thread keeps it in pending_
 * until a later frame ends, then waits for its result and applies it. Shared ownership keeps the
 * task alive for both.
 */
#include "platform/slicing/SliceWorker.h"

#include "platform/core/Engine.h"

namespace engine {

SliceWorker::SliceWorker() : thread_([this] { Work(); }) {}

SliceWorker::~SliceWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker can't miss it between testing its condition and falling
    // asleep.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

SliceWorker* SliceWorker::Of(Engine& engine) {
  return engine.FindSystem<SliceWorker>();
}

void SliceWorker::Work() {
  while (true) {
    std::shared_ptr<Task> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping comes before the queue: cuts still waiting are dropped, and one already running
      // is finished before join returns.
      if (stopping_) return;
      task = queue_.front();
      queue_.pop_front();
    }
    // Run without the lock, so that submitting never waits for mesh work.
    PreparedCut result = CutJob::Run(task->request);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      task->result = std::move(result);
      task->done = true;
    }
    finished_.notify_all();
  }
}

void SliceWorker::Submit(CutRequest request, Apply apply) {
  auto task = std::make_shared<Task>();
  task->request = std::move(request);
  task->apply = std::move(apply);
  task->frame = Engine::Current().GetClock().frameCount;
  pending_.push_back(task);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(task);
  }
  wake_.notify_one();
}

void SliceWorker::ApplyAtEndOfFrame(PreparedCut prepared, Apply apply) {
  auto task = std::make_shared<Task>();
  task->result = std::move(prepared);
  task->apply = std::move(apply);
  // Dated one frame back to pass the test for earlier frames at this frame's end.
  task->frame = Engine::Current().GetClock().frameCount - 1;
  task->done = true;
  pending_.push_back(task);
}

void SliceWorker::OnEndOfFrame() {
  const long long frame = Engine::Current().GetClock().frameCount;
  std::vector<std::shared_ptr<Task>> ready;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if ((*it)->frame < frame) {
      ready.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& task : ready) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      finished_.wait(lock, [&] { return task->done; });
    }
    // A callback may cut again; those cuts join pending_ for a later frame.
    task->apply(task->result);
  }
}

}  // namespace engine
