#pragma once
// Timed sequences: C++20 coroutines run by a component.
//
//   Sequence Blink() {
//     co_await WaitSeconds(0.5f);      // game time, follows the time scale
//     co_await WaitRealSeconds(1.0f);  // real time
//     co_await NextFrame();            // resumes after the updates of the next frame
//     co_await EndOfFrame();           // resumes after this frame's render
//     co_await Fade();                 // runs another sequence to its end, then goes on
//   }
//   StartSequence(Blink());
//
// A sequence runs at once up to its first wait. Waiting 0 seconds means the next frame. The
// engine destroys the coroutine frame of a sequence whose component's object is destroyed, so a
// sequence must not keep pointers into other objects across a wait without a Handle.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using SequenceId = std::uint64_t;

// Constructors rather than aggregates: WaitSeconds(x) as an aggregate needs parenthesised
// aggregate initialisation, which older compilers and tools (clang 14, clangd) do not parse.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitRealSeconds {
  explicit WaitRealSeconds(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame };

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;     // clock value for the timed kinds
  long long frame = 0;  // frame in which the wait was entered
};

class Sequence {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the sequence that awaits this one, if any
    Wait* wait = nullptr;                  // where the runner records this chain's wait
    std::coroutine_handle<promise_type>* leaf = nullptr;  // the runner's innermost coroutine
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct TimedAwaiter {
      promise_type& promise;
      Wait wait;
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() noexcept {}
    };
    TimedAwaiter await_transform(WaitSeconds w);
    TimedAwaiter await_transform(WaitRealSeconds w);
    TimedAwaiter await_transform(NextFrame);
    TimedAwaiter await_transform(EndOfFrame);

    struct NestedAwaiter {
      promise_type& outer;
      std::coroutine_handle<promise_type> inner;
      bool await_ready() noexcept { return !inner || inner.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
      ~NestedAwaiter();
    };
    NestedAwaiter await_transform(Sequence&& nested);
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool Valid() const { return static_cast<bool>(handle_); }
  // The runner takes the coroutine over; the Sequence is empty afterwards.
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
