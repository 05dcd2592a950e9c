// Timed routines: C++20 coroutines resumed between frames on the main thread.
//
//   Routine UI::delayObjectSelect() { co_await wait(0.7); ... }
//   delayHandle = routines.start(delayObjectSelect());
//
// start() runs the routine at once up to its first co_await. resumeDue() (called by the host
// between frames) resumes every routine whose wait is over, in the order they began waiting.
// cancel() destroys a routine wherever it is suspended. A repeating timer is a routine too.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <utility>

#include "clock.hpp"
#include "pending.hpp"

namespace lumora {

class Routines;

// Return type of a timed routine. Owns its coroutine until it is started.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }

 private:
  friend class Routines;
  explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
  std::coroutine_handle<promise_type> m_handle;
};

// Identifies a started routine; 0 is "none".
using RoutineHandle = std::uint64_t;

class Routines {
 public:
  explicit Routines(const FrameClock& clock) : m_clock(clock) {}
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  ~Routines();

  // Runs the routine up to its first suspension and returns its handle (0 if it already ended).
  RoutineHandle start(Routine routine);
  // Calls `tick` after `firstDelay` seconds and then every `interval` seconds until cancelled.
  RoutineHandle every(double firstDelay, double interval, std::function<void()> tick);
  // Destroys the routine; unknown or finished handles are ignored.
  void cancel(RoutineHandle handle);
  bool running(RoutineHandle handle) const { return m_routines.contains(handle); }
  std::size_t count() const { return m_routines.size(); }

  // Resumes, in a stable order, each routine whose wait is over. Routines started meanwhile wait
  // for the next call.
  void resumeDue();

  // Awaitable: suspends the calling routine for `seconds` of app time.
  auto wait(double seconds) {
    struct Awaiter {
      Routines& self;
      double due;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) { self.suspend(h, [due = due, &clock = self.m_clock] { return clock.now() >= due - 1e-9; }); }
      void await_resume() const noexcept {}
    };
    return Awaiter{*this, m_clock.now() + seconds};
  }

  // Awaitable: suspends the calling routine until the outside operation has finished; yields its value.
  template <class T>
  auto done(Pending<T> pending) {
    struct Awaiter {
      Routines& self;
      Pending<T> op;
      bool await_ready() const noexcept { return op.ready(); }
      void await_suspend(std::coroutine_handle<> h) { self.suspend(h, [op = op] { return op.ready(); }); }
      const T& await_resume() const { return op.value(); }
    };
    return Awaiter{*this, std::move(pending)};
  }

 private:
  struct Entry {
    std::coroutine_handle<Routine::promise_type> coroutine;
    std::function<bool()> resumeWhen;  // empty while running
    std::uint64_t order = 0;           // when it began waiting; resume order
  };

  void suspend(std::coroutine_handle<> h, std::function<bool()> when);
  void finishIfDone(RoutineHandle handle);

  const FrameClock& m_clock;
  std::map<RoutineHandle, Entry> m_routines;
  RoutineHandle m_nextHandle = 1;
  std::uint64_t m_nextOrder = 1;
  RoutineHandle m_current = 0;  // the routine being resumed, for suspend()
};

}  // namespace lumora
