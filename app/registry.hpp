// The component's reflection: every field of UI by its own name (read as JSON, assigned from JSON)
// and every operation by its own name (called with JSON arguments). The control mode's `state`,
// `set` and `call` and the tests go through it; the app itself never does.
//
// Each UI folder describes its own rows in one function, called once when the registry is first
// built (registry.cpp): describeApp, describeReading, describeSpelling, describeProgress,
// describeGrownup, describeLearning and describeChildren. A row names the state struct that holds its field (a member of UI) and the
// field, which the registry shows under its own name:
//   LUMORA_FIELD(r, reading, fadeOut);
//   LUMORA_FIELD(r, shell, currentGameNo).range(0, 11);
//   LUMORA_FIELD(r, spelling, blueboxText).maxLength(7);
//   LUMORA_OPERATION(r, sceneRefresh);
//
// `set` is strict: an int takes only a JSON integer, a float only a finite number that fits, a bool
// only true or false, a text only a string, a table only an array of its exact length; a range, when
// given, bounds every number of the value, and a maximum length, when given, the characters of a text or
// the elements of a list. Anything else is refused with an error and changes nothing.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/geometry.hpp"
#include "platform/input.hpp"
#include "platform/routines.hpp"

namespace lumora {

class UI;

// JSON forms of the shared value types: vectors and rectangles as arrays, a touch as an object.
void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Vec3& v);
void from_json(const nlohmann::json& j, Vec3& v);
void to_json(nlohmann::json& j, const Vec4& v);
void from_json(const nlohmann::json& j, Vec4& v);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);
void to_json(nlohmann::json& j, const Touch& t);
void from_json(const nlohmann::json& j, Touch& t);

// Inclusive bounds for every number of a field's value.
struct Bounds {
  double low = 0, high = 0;
};

class UiRegistry {
 public:
  using Getter = std::function<nlohmann::json(const UI&)>;
  using Setter = std::function<bool(UI&, const nlohmann::json&, const std::optional<Bounds>&, std::string& error)>;
  struct Field {
    Getter get;
    Setter set;  // empty: the field is supplied by the platform and cannot be assigned
    std::optional<Bounds> bounds;
    std::optional<std::size_t> longest = std::nullopt;  // most characters of a text, elements of a list
    Field& range(double low, double high) {
      bounds = Bounds{low, high};
      return *this;
    }
    // For a text or a list that the app walks against a table of fixed size.
    Field& maxLength(std::size_t most) {
      longest = most;
      return *this;
    }
  };
  using Invoker = std::function<bool(UI&, const std::vector<nlohmann::json>& args, std::string& error)>;

  // The one registry, built on first use from every folder's describe function.
  static const UiRegistry& instance();

  Field& addField(const std::string& name, Field field) { return m_fields[name] = std::move(field); }
  void addOperation(const std::string& name, Invoker invoker) { m_operations[name] = std::move(invoker); }

  const std::map<std::string, Field>& fields() const { return m_fields; }
  const std::map<std::string, Invoker>& operations() const { return m_operations; }
  const Field* field(const std::string& name) const;
  const Invoker* operation(const std::string& name) const;

  // --- row builders ---

  // A plain data member of one of UI's state structs, read and assigned through its JSON form.
  template <class S, class T>
  Field& field(const std::string& name, S UI::*part, T S::*member);
  // A member that only the platform or the scene setup supplies: shown, never assigned.
  void readOnly(const std::string& name, Getter get) { addField(name, Field{std::move(get), {}, {}}); }

  // An operation taking ints, bools or texts. One returning a timed routine is started.
  template <class R, class... Args>
  void operation(const std::string& name, R (UI::*fn)(Args...));

 private:
  std::map<std::string, Field> m_fields;
  std::map<std::string, Invoker> m_operations;
};

#define LUMORA_FIELD(registry, part, member) \
  (registry).field(#member, &::lumora::UI::part, &decltype(::lumora::UI::part)::member)
#define LUMORA_OPERATION(registry, member) (registry).operation(#member, &::lumora::UI::member)

// One per UI folder; each adds the rows of the fields and operations its folder owns.
void describeApp(UiRegistry& r);
void describeReading(UiRegistry& r);
void describeSpelling(UiRegistry& r);
void describeProgress(UiRegistry& r);
void describeGrownup(UiRegistry& r);
void describeLearning(UiRegistry& r);
void describeChildren(UiRegistry& r);

namespace registry_detail {

// Starts a routine returned by an operation on the component's scheduler.
void startRoutine(UI& ui, Routine routine);

template <class T>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsStdVector : std::false_type {};
template <class E>
struct IsStdVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class E>
struct IsTextMap<std::map<std::string, E>> : std::true_type {};

inline bool within(double v, const std::optional<Bounds>& b, std::string& error) {
  if (!b || (v >= b->low && v <= b->high)) return true;
  error = "value " + nlohmann::json(v).dump() + " is outside " + nlohmann::json(b->low).dump() + " to " +
          nlohmann::json(b->high).dump();
  return false;
}

template <class T>
bool fitsInteger(const nlohmann::json& j) {
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= max;
  const std::int64_t v = j.get<std::int64_t>();
  return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) && (v <= 0 || static_cast<std::uint64_t>(v) <= max);
}

// Reads `j` into `out` only when its JSON type is exactly the member's type; `out` is left alone otherwise.
template <class T>
bool readStrict(const nlohmann::json& j, T& out, const std::optional<Bounds>& b, std::string& error) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) return error = "expected an integer", false;
    if (!fitsInteger<T>(j)) return error = "integer " + j.dump() + " does not fit the field", false;
    if (!within(j.get<double>(), b, error)) return false;
    out = j.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return error = "expected a number", false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      return error = "number " + j.dump() + " does not fit the field", false;
    if (!within(v, b, error)) return false;
    out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return error = "expected a text", false;
    out = j.get<std::string>();
  } else if constexpr (IsStdArray<T>::value) {
    if (!j.is_array() || j.size() != std::tuple_size_v<T>)
      return error = "expected an array of " + std::to_string(std::tuple_size_v<T>), false;
    T parsed = out;
    for (std::size_t i = 0; i < parsed.size(); ++i)
      if (!readStrict(j[i], parsed[i], b, error)) return error = "[" + std::to_string(i) + "] " + error, false;
    out = std::move(parsed);
  } else if constexpr (IsStdVector<T>::value) {
    if (!j.is_array()) return error = "expected an array", false;
    T parsed(j.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      typename T::value_type element{};
      if (!readStrict(j[i], element, b, error)) return error = "[" + std::to_string(i) + "] " + error, false;
      parsed[i] = std::move(element);
    }
    out = std::move(parsed);
  } else if constexpr (IsTextMap<T>::value) {
    if (!j.is_object()) return error = "expected an object", false;
    T parsed;
    for (const auto& [key, value] : j.items()) {
      typename T::mapped_type element{};
      if (!readStrict(value, element, b, error)) return error = "\"" + key + "\": " + error, false;
      parsed.emplace(key, std::move(element));
    }
    out = std::move(parsed);
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                       std::is_same_v<T, Rect>) {
    constexpr std::size_t n = std::is_same_v<T, Vec2> ? 2 : std::is_same_v<T, Vec3> ? 3 : 4;
    std::array<float, n> parts{};
    if (!readStrict(j, parts, b, error)) return false;
    out = j.get<T>();
  } else {
    try {
      out = j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      return error = e.what(), false;
    }
  }
  return true;
}

template <class T>
bool argument(const nlohmann::json& j, T& out, std::string& error) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, std::string>) {
    if (!j.is_string()) return error = "expected a text argument", false;
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean() && !j.is_number_integer()) return error = "expected a bool argument", false;
    out = j.is_boolean() ? j.get<bool>() : j.get<long long>() != 0;
  } else {
    static_assert(std::is_integral_v<V>, "operation arguments are ints, bools or texts");
    if (!j.is_number_integer()) return error = "expected an integer argument", false;
    return readStrict(j, out, std::nullopt, error);
  }
  return true;
}

// A field's value as JSON. A table (an array or a vector, not a dictionary or a text) is built
// element by element: the library's own conversion of a list of float pairs copies them through
// a buffer that GCC's optimiser takes for a possible null pointer.
template <class T>
nlohmann::json toJson(const T& value) {
  if constexpr (std::ranges::range<T> && !requires { typename T::key_type; } &&
                !std::is_convertible_v<T, std::string_view>) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::ranges::range_value_t<T>& element : value) list.push_back(toJson(element));
    return list;
  } else {
    return nlohmann::json(value);
  }
}

}  // namespace registry_detail

template <class S, class T>
UiRegistry::Field& UiRegistry::field(const std::string& name, S UI::*part, T S::*member) {
  return addField(name, Field{
      [part, member](const UI& ui) { return registry_detail::toJson(ui.*part.*member); },
      [part, member](UI& ui, const nlohmann::json& value, const std::optional<Bounds>& bounds, std::string& error) {
        T parsed = ui.*part.*member;
        if (!registry_detail::readStrict(value, parsed, bounds, error)) return false;
        ui.*part.*member = std::move(parsed);
        return true;
      },
      {}});
}

template <class R, class... Args>
void UiRegistry::operation(const std::string& name, R (UI::*fn)(Args...)) {
  addOperation(name, [fn](UI& ui, const std::vector<nlohmann::json>& args, std::string& error) {
    if (args.size() != sizeof...(Args)) {
      error = "expected " + std::to_string(sizeof...(Args)) + " argument(s)";
      return false;
    }
    std::tuple<std::decay_t<Args>...> values;
    bool ok = true;
    std::size_t index = 0;
    std::apply([&](auto&... v) { ((ok = ok && registry_detail::argument(args[index++], v, error)), ...); }, values);
    if (!ok) return false;
    std::apply([&](auto&... v) {
      if constexpr (std::is_same_v<R, Routine>)
        registry_detail::startRoutine(ui, (ui.*fn)(v...));
      else
        (ui.*fn)(v...);
    }, values);
    return true;
  });
}

}  // namespace lumora
