/*
 * Holds suspended coroutines in a map by handle and resumes those whose condition has come true.
 * Around each resume m_current names the running routine, which is how suspend() finds the entry
 * to store the new condition in; the earlier value is put back afterwards, so one routine can
 * start another.
 */
#include "routines.hpp"

#include <algorithm>
#include <vector>

namespace lumora {

Routines::~Routines() {
  for (auto& [handle, entry] : m_routines) entry.coroutine.destroy();
}

RoutineHandle Routines::start(Routine routine) {
  RoutineHandle handle = m_nextHandle++;
  // Taking the handle out of the Routine hands over ownership; otherwise its destructor would
  // destroy the coroutine when start() returns. The entry must exist before the first resume,
  // because the first co_await looks it up.
  m_routines[handle] = Entry{std::exchange(routine.m_handle, {}), {}, 0};
  RoutineHandle outer = std::exchange(m_current, handle);
  m_routines[handle].coroutine.resume();
  m_current = outer;
  finishIfDone(handle);
  return running(handle) ? handle : 0;
}

namespace {
Routine repeat(Routines& routines, double firstDelay, double interval, std::function<void()> tick) {
  co_await routines.wait(firstDelay);
  for (;;) {
    tick();
    co_await routines.wait(interval);
  }
}
}  // namespace

RoutineHandle Routines::every(double firstDelay, double interval, std::function<void()> tick) {
  return start(repeat(*this, firstDelay, interval, std::move(tick)));
}

void Routines::cancel(RoutineHandle handle) {
  auto it = m_routines.find(handle);
  if (it == m_routines.end() || handle == m_current) return;  // a routine cannot destroy itself mid-step
  it->second.coroutine.destroy();
  m_routines.erase(it);
}

void Routines::suspend(std::coroutine_handle<>, std::function<bool()> when) {
  auto it = m_routines.find(m_current);
  if (it == m_routines.end()) return;
  it->second.resumeWhen = std::move(when);
  it->second.order = m_nextOrder++;
}

void Routines::finishIfDone(RoutineHandle handle) {
  auto it = m_routines.find(handle);
  // The final suspend keeps an ended coroutine's frame alive, so done() can be asked here and the
  // frame has to be destroyed by hand.
  if (it != m_routines.end() && it->second.coroutine.done()) {
    it->second.coroutine.destroy();
    m_routines.erase(it);
  }
}

void Routines::resumeDue() {
  // Collect first: a resumed routine may start or cancel others.
  std::vector<std::pair<std::uint64_t, RoutineHandle>> due;
  for (auto& [handle, entry] : m_routines)
    if (entry.resumeWhen && entry.order < m_nextOrder && entry.resumeWhen()) due.emplace_back(entry.order, handle);
  std::sort(due.begin(), due.end());
  for (auto [order, handle] : due) {
    auto it = m_routines.find(handle);
    if (it == m_routines.end() || it->second.order != order) continue;  // cancelled or re-suspended
    // Cleared before the resume, not after, or it would wipe the condition that the routine's next
    // co_await stores.
    it->second.resumeWhen = {};
    RoutineHandle outer = std::exchange(m_current, handle);
    it->second.coroutine.resume();
    m_current = outer;
    finishIfDone(handle);
  }
}

}  // namespace lumora
