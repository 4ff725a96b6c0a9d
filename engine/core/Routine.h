#pragma once
// Timed routines as C++20 coroutines. A component starts one with
// `StartCoroutine(MyRoutine())`, where `MyRoutine` returns `Routine` and waits with
//   co_await WaitForSeconds(1.5f);        // game time (stops while timeScale is 0)
//   co_await WaitForSecondsRealtime(1);   // wall-clock time
//   co_await NextFrame{};                 // the next frame's routine pass
//   co_await WaitUntil([&]{ return done; });
//   co_await WaitForEndOfFrame{};         // after this frame is drawn
//   co_await WaitForFixedUpdate{};        // after the next physics step
//   co_await OtherRoutine();              // runs it to its end first
// The first part runs at once inside StartCoroutine. A routine ends when its component
// is destroyed or its object deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

// Constructors, not bare aggregates: `WaitForSeconds(1.5f)` then also compiles where the
// compiler predates C++20's parenthesised aggregates (clang 14, the web build's).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, FixedUpdate, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int64_t suspendedFrame = 0;
    std::function<bool()> condition;
    bool invertCondition = false;
    Handle child;

    ~promise_type() {
      if (child) child.destroy();
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Exceptions never cross the frame loop.
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      Set(WaitKind::Seconds);
      until = Time::time() + w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      Set(WaitKind::Realtime);
      until = Time::unscaledTime() + w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      Set(WaitKind::Until);
      condition = std::move(w.condition);
      invertCondition = false;
      return {};
    }
    std::suspend_always await_transform(WaitWhile w) {
      Set(WaitKind::Until);
      condition = std::move(w.condition);
      invertCondition = true;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      Set(WaitKind::NextFrame);
      return {};
    }
    std::suspend_always await_transform(WaitForEndOfFrame) {
      Set(WaitKind::EndOfFrame);
      return {};
    }
    std::suspend_always await_transform(WaitForFixedUpdate) {
      Set(WaitKind::FixedUpdate);
      return {};
    }
    // Awaiting another routine runs its first part at once; if it is not finished,
    // this routine waits for it.
    auto await_transform(Routine r) {
      struct ChildAwaiter {
        promise_type* parent;
        Handle child;
        bool await_ready() { return !child; }
        bool await_suspend(std::coroutine_handle<>) {
          child.resume();
          if (child.done()) {
            child.destroy();
            return false;
          }
          parent->Set(WaitKind::Child);
          parent->child = child;
          return true;
        }
        void await_resume() {}
      };
      return ChildAwaiter{this, r.Release()};
    }

    void Set(WaitKind k) {
      wait = k;
      suspendedFrame = Time::frameCount();
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Names a started routine so it can be stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
