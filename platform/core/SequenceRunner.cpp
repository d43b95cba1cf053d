/*
 * Starts coroutine chains for components and resumes them when their waits are over. Start runs a
 * chain to its first wait; ResumeReady then goes through the list once per call, and Resume runs
 * the innermost coroutine. Ended or stopped entries are first marked and later erased by
 * DropFinished, so loops over the list stay valid while sequences start and stop others.
 * executing_ names the chain now running, whose frame must not be destroyed under it.
 */
#include "platform/core/SequenceRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine {

SequenceRunner::~SequenceRunner() {
  StopAll();
}

SequenceId SequenceRunner::Start(Component& owner, Sequence sequence) {
  if (!sequence.Valid()) return 0;
  if (!owner.Owner().ActiveInHierarchy()) {
    Log::Warning("sequence not started: '{}' is inactive; activate it first", owner.Owner().Name());
    return 0;
  }
  auto running = std::make_unique<Running>();
  running->id = nextId_++;
  running->owner = Handle<Component>(&owner);
  running->ownerKey = &owner;
  running->root = sequence.Release();
  running->leaf = running->root;
  // The promises keep pointers into Running, which works because it lives on the heap: growing
  // running_ moves the unique_ptr, not the object.
  running->root.promise().wait = &running->wait;
  running->root.promise().leaf = &running->leaf;
  Running& ref = *running;
  running_.push_back(std::move(running));
  SequenceId id = ref.id;
  Resume(ref);
  return IsRunning(id) ? id : 0;
}

bool SequenceRunner::IsReady(const Running& r, bool endOfFramePhase) const {
  // The virtual clocks are sums of frame steps; a wait that ends on a frame boundary must end
  // in that frame, not one later because of rounding.
  constexpr double kTolerance = 1e-6;
  if (r.stopped) return false;
  switch (r.wait.kind) {
    case WaitKind::EndOfFrame:
      return endOfFramePhase;
    case WaitKind::NextFrame:
      return !endOfFramePhase && Time::FrameCount() > r.wait.frame;
    case WaitKind::GameSeconds:
      // With until 0.5 and a clock of 0.4999999 the tolerance ends the wait now, as 0.5000009 >=
      // 0.5. The frame test keeps a wait of 0 seconds from ending in the frame it began.
      return !endOfFramePhase && Time::FrameCount() > r.wait.frame &&
             Time::GameTime() + kTolerance >= r.wait.until;
    case WaitKind::RealSeconds:
      return !endOfFramePhase && Time::FrameCount() > r.wait.frame &&
             Time::RealTime() + kTolerance >= r.wait.until;
    case WaitKind::None:
      return !endOfFramePhase;
  }
  return false;
}

void SequenceRunner::Resume(Running& r) {
  // A running sequence may start another one, which comes back into Resume; restoring the previous
  // value makes executing_ name the outer chain again.
  Running* previous = executing_;
  executing_ = &r;
  r.wait = Wait{};
  r.leaf.resume();
  executing_ = previous;
  if (r.stopped || r.root.done()) Finish(r);
}

void SequenceRunner::Finish(Running& r) {
  r.stopped = true;
  // A second call finds root empty and frees nothing twice.
  if (r.root) {
    r.root.destroy();
    r.root = {};
    r.leaf = {};
  }
}

void SequenceRunner::ResumeReady(bool endOfFramePhase) {
  ++resumeDepth_;
  // Taken before the loop: a sequence started during it lands past count. Access is by index
  // because that push_back can reallocate the vector.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Running& r = *running_[i];
    if (!r.stopped && !r.owner) {
      Finish(r);
      continue;
    }
    if (IsReady(r, endOfFramePhase)) Resume(r);
  }
  --resumeDepth_;
  DropFinished();
}

void SequenceRunner::DropFinished() {
  // Erasing waits until no ResumeReady loop and no coroutine is active, as both hold references to
  // entries.
  if (resumeDepth_ > 0 || executing_) return;
  std::erase_if(running_, [](const std::unique_ptr<Running>& r) { return r->stopped; });
}

void SequenceRunner::Stop(SequenceId id) {
  for (auto& r : running_) {
    if (r->id != id || r->stopped) continue;
    // A sequence that stops itself is freed once it has suspended, never while it runs.
    if (r.get() == executing_) {
      r->stopped = true;
    } else {
      Finish(*r);
    }
  }
}

void SequenceRunner::StopOwner(const Component& owner) {
  for (auto& r : running_) {
    if (r->ownerKey != &owner || r->stopped) continue;
    if (r.get() == executing_) {
      r->stopped = true;
    } else {
      Finish(*r);
    }
  }
}

void SequenceRunner::StopAll() {
  for (auto& r : running_) {
    if (r.get() != executing_) Finish(*r);
  }
  if (!executing_) running_.clear();
}

bool SequenceRunner::IsRunning(SequenceId id) const {
  return std::any_of(running_.begin(), running_.end(),
                     [id](const auto& r) { return r->id == id && !r->stopped; });
}

std::size_t SequenceRunner::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->stopped; }));
}

}  // namespace engine
