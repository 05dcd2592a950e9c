// The result of an outside operation (an HTTP request, a review-service call) that finishes on a
// later frame. The platform completes it on the main thread; a routine waits for it with done().
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace lumora {

template <class T>
class Pending {
 public:
  Pending() : m_state(std::make_shared<State>()) {}

  bool ready() const { return m_state->value.has_value(); }
  const T& value() const { return *m_state->value; }
  // Called once by the platform, on the main thread.
  void complete(T value) const { m_state->value = std::move(value); }

 private:
  struct State {
    std::optional<T> value;
  };
  std::shared_ptr<State> m_state;  // shared between the platform and the waiting routine
};

}  // namespace lumora
