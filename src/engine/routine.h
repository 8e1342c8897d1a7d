// Routines: C++20 coroutines that wait in game time or for the next frame.
// A component starts one with startRoutine(SomeMember()); the engine resumes it.
#pragma once

#include <exception>
#include <utility>

#include "base/coroutine.h"

namespace curbside {

class Routine {
 public:
  struct promise_type {
    double waitSeconds = 0;  // game seconds to wait from the suspension
    bool waitFrame = false;  // resume on the next frame
    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  co::coroutine_handle<promise_type> handle() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  co::coroutine_handle<promise_type> handle_;
};

/// co_await waitSeconds(s): resume after s seconds of game time (a tiny s: the next frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().waitFrame = false;
  }
  void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(double s) { return {s}; }

/// co_await nextFrame(): resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().waitSeconds = 0;
    h.promise().waitFrame = true;
  }
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

}  // namespace curbside
