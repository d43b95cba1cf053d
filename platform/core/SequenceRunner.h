#pragma once
// Runs the timed sequences of components. Engine-internal: components use StartSequence.
//
// Each running sequence is a chain of coroutines (a sequence awaiting a nested one); the runner
// keeps the root, which owns the chain, and the innermost one, which is what resumes.

#include <coroutine>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace engine {

class Component;

class SequenceRunner {
 public:
  SequenceRunner() = default;
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  // Runs the sequence up to its first wait; 0 when it finished at once or could not start.
  SequenceId Start(Component& owner, Sequence sequence);

  // Resumes every sequence whose wait is over: the timed kinds after the updates, the
  // end-of-frame kind after the render. Sequences started meanwhile wait for the next call.
  void ResumeReady(bool endOfFramePhase);

  void Stop(SequenceId id);
  void StopOwner(const Component& owner);
  void StopAll();

  bool IsRunning(SequenceId id) const;
  std::size_t RunningCount() const;

 private:
  struct Running {
    SequenceId id = 0;
    Handle<Component> owner;
    const Component* ownerKey = nullptr;  // for StopOwner during the owner's destruction
    std::coroutine_handle<Sequence::promise_type> root;
    std::coroutine_handle<Sequence::promise_type> leaf;
    Wait wait;
    bool stopped = false;
  };

  bool IsReady(const Running& running, bool endOfFramePhase) const;
  // Resumes one chain; frees it when it is done or was stopped while it ran.
  void Resume(Running& running);
  void Finish(Running& running);
  void DropFinished();

  std::vector<std::unique_ptr<Running>> running_;
  Running* executing_ = nullptr;
  SequenceId nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
