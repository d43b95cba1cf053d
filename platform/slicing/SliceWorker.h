#pragma once
// The slicer's worker thread. Mesh work handed to it runs off the main thread; what is done
// with the result (creating pieces, callbacks) runs on the main thread at the end of the next
// frame, waiting for the work if it is not done by then, so a headless run places the pieces
// in the same frame whatever the thread timing. Nothing here touches a scene or the physics
// world from the worker.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/slicing/CutJob.h"

namespace engine {

class Engine;

class SliceWorker : public EngineSystem {
 public:
  SliceWorker();
  ~SliceWorker() override;

  // The engine's worker, or nullptr when slicing is not installed (InstallSlicing).
  static SliceWorker* Of(Engine& engine);

  using Apply = std::function<void(PreparedCut&)>;
  // request is run on the worker; apply gets its result on the main thread a frame later.
  void Submit(CutRequest request, Apply apply);
  // Runs apply at the end of this frame with a result worked out on the main thread (for a cut
  // asked for while the physics world steps).
  void ApplyAtEndOfFrame(PreparedCut prepared, Apply apply);

  void OnEndOfFrame() override;

 private:
  struct Task {
    CutRequest request;
    PreparedCut result;
    Apply apply;
    long long frame = 0;  // applied once a later frame ends
    bool done = false;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Task>> queue_;     // waiting for the worker
  std::vector<std::shared_ptr<Task>> pending_;  // main thread: in submission order
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
