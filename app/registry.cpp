/*
 * Turns the app's state and operations into JSON and back. The first part gives the small value
 * types their JSON forms, which the field getters and setters use. The rest builds one table of
 * rows, filled once by the folders' describe functions, and looks names up in it for UI. Reading
 * walks all the field rows; setting or calling finds one row and leaves type checks to its stored
 * function. Refusals come back as false with a text in `error`.
 */
#include "app/registry.hpp"

#include "app/ui.hpp"

namespace lumora {

void to_json(nlohmann::json& j, const Vec2& v) { j = {v.x, v.y}; }
void from_json(const nlohmann::json& j, Vec2& v) { v = {j.at(0).get<float>(), j.at(1).get<float>()}; }
void to_json(nlohmann::json& j, const Vec3& v) { j = {v.x, v.y, v.z}; }
void from_json(const nlohmann::json& j, Vec3& v) {
  v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
void to_json(nlohmann::json& j, const Vec4& v) { j = {v.x, v.y, v.z, v.w}; }
void from_json(const nlohmann::json& j, Vec4& v) {
  v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}
void to_json(nlohmann::json& j, const Rect& r) { j = {r.x, r.y, r.width, r.height}; }
void from_json(const nlohmann::json& j, Rect& r) {
  r = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

namespace {
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
}

void to_json(nlohmann::json& j, const Touch& t) {
  j = {{"fingerId", t.fingerId},
       {"position", t.position},
       {"deltaPosition", t.deltaPosition},
       {"phase", kPhaseNames[static_cast<int>(t.phase)]}};
}

// A bad touch throws a JSON exception, which readStrict catches and turns into the refusal text.
// Only `position` and `phase` are required.
void from_json(const nlohmann::json& j, Touch& t) {
  t.fingerId = j.value("fingerId", 0);
  t.position = j.at("position").get<Vec2>();
  t.deltaPosition = j.value("deltaPosition", Vec2{});
  const std::string phase = j.at("phase").get<std::string>();
  // The index is the enum value, as in to_json, so kPhaseNames must keep TouchPhase's order:
  // "ended" gives 3.
  for (int i = 0; i < 5; ++i)
    if (phase == kPhaseNames[i]) {
      t.phase = static_cast<TouchPhase>(i);
      return;
    }
  throw nlohmann::json::other_error::create(501, "unknown touch phase \"" + phase + "\"", &j);
}

const UiRegistry& UiRegistry::instance() {
  // Built on the first call and constant afterwards, so the row pointers handed out below stay
  // valid. A name added twice keeps the later row.
  static const UiRegistry registry = [] {
    UiRegistry r;
    describeApp(r);
    describeReading(r);
    describeSpelling(r);
    describeProgress(r);
    describeGrownup(r);
    describeChildren(r);
    describeLearning(r);
    return r;
  }();
  return registry;
}

const UiRegistry::Field* UiRegistry::field(const std::string& name) const {
  auto it = m_fields.find(name);
  return it == m_fields.end() ? nullptr : &it->second;
}

const UiRegistry::Invoker* UiRegistry::operation(const std::string& name) const {
  auto it = m_operations.find(name);
  return it == m_operations.end() ? nullptr : &it->second;
}

namespace registry_detail {
// Defined here because the header only forward-declares UI, so its templates cannot reach
// `platform`.
void startRoutine(UI& ui, Routine routine) { ui.platform.routines.start(std::move(routine)); }
}  // namespace registry_detail

nlohmann::json UI::stateJson() const {
  nlohmann::json state = nlohmann::json::object();
  for (const auto& [name, row] : UiRegistry::instance().fields()) state[name] = row.get(*this);
  return state;
}

bool UI::setField(const std::string& name, const nlohmann::json& value, std::string& error) {
  const UiRegistry::Field* row = UiRegistry::instance().field(name);
  if (!row) return error = "unknown field \"" + name + "\"", false;
  if (!row->set) return error = "field \"" + name + "\" comes from the scene setup and cannot be set", false;
  // Checked before parsing: with maxLength(7), a text of size 8 never reaches the setter. Values
  // of other types pass through for the setter to refuse.
  if (row->longest && (value.is_string() || value.is_array())) {
    const std::size_t length = value.is_string() ? value.get_ref<const std::string&>().size() : value.size();
    if (length > *row->longest)
      return error = "length " + std::to_string(length) + " is over the field's " + std::to_string(*row->longest), false;
  }
  return row->set(*this, value, row->bounds, error);
}

bool UI::callOperation(const std::string& name, const std::vector<nlohmann::json>& args, std::string& error) {
  const UiRegistry::Invoker* invoker = UiRegistry::instance().operation(name);
  if (!invoker) return error = "unknown operation \"" + name + "\"", false;
  // True means the arguments fitted and the call was made; a timed routine has then been started,
  // not necessarily finished.
  return (*invoker)(*this, args, error);
}

}  // namespace lumora
