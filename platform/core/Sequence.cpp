/*
 * Implements the awaits of a timed sequence. A wait schedules nothing itself: it writes a Wait
 * record through the promise's wait pointer and suspends, and the holder of that record resumes
 * the innermost coroutine later. Awaiting another sequence hands both pointers down to it and runs
 * it at once; when it ends, control and the leaf pointer go back to the outer one.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

Wait MakeWait(WaitKind kind, double until) {
  return Wait{kind, until, Time::FrameCount()};
}

}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  // An exception ends here with a log entry. It does not travel outwards: the awaiting sequence
  // goes on as if this one had finished.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error("a timed sequence stopped on an exception: {}", e.what());
    } catch (...) {
      Log::Error("a timed sequence stopped on an unknown exception");
    }
    promise.error = nullptr;
  }
  if (promise.continuation) {
    // Hand the chain back to the sequence that awaited this one; it goes on at once.
    if (promise.leaf) {
      *promise.leaf =
          std::coroutine_handle<promise_type>::from_address(promise.continuation.address());
    }
    return promise.continuation;
  }
  // A root has no sequence to hand over to; control returns to the caller of resume(), and the
  // frame stays suspended so that done() can be asked.
  return std::noop_coroutine();
}

void Sequence::promise_type::TimedAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (promise.wait) *promise.wait = wait;
}

Sequence::promise_type::TimedAwaiter Sequence::promise_type::await_transform(WaitSeconds w) {
  // until is a clock value, not a duration: 0.5 s asked for at game time 10 gives 10.5.
  return {*this, MakeWait(WaitKind::GameSeconds, Time::GameTime() + w.seconds)};
}

Sequence::promise_type::TimedAwaiter Sequence::promise_type::await_transform(WaitRealSeconds w) {
  return {*this, MakeWait(WaitKind::RealSeconds, Time::RealTime() + w.seconds)};
}

Sequence::promise_type::TimedAwaiter Sequence::promise_type::await_transform(NextFrame) {
  return {*this, MakeWait(WaitKind::NextFrame, 0)};
}

Sequence::promise_type::TimedAwaiter Sequence::promise_type::await_transform(EndOfFrame) {
  return {*this, MakeWait(WaitKind::EndOfFrame, 0)};
}

std::coroutine_handle<> Sequence::promise_type::NestedAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& inner_promise = inner.promise();
  inner_promise.continuation = self;
  inner_promise.wait = outer.wait;
  inner_promise.leaf = outer.leaf;
  if (outer.leaf) *outer.leaf = inner;
  return inner;
}

Sequence::promise_type::NestedAwaiter::~NestedAwaiter() {
  // The outer frame owns the inner one: destroying a stopped chain from its root frees it all.
  if (inner) inner.destroy();
}

Sequence::promise_type::NestedAwaiter Sequence::promise_type::await_transform(Sequence&& nested) {
  return {*this, nested.Release()};
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
