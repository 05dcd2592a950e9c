// The component's reflection and hook tables. Every subsystem file adds its own rows at static
// initialisation: its fields (name -> to/from JSON), its operations (name -> invoker), the frame-tick
// steps it advances and the screens it draws. The shell owns the order of the steps and screens and
// the flags that switch them; a feature only fills its slot, so adding one touches no central switch.
//
// A feature's file ends with its rows, for example:
//   namespace {
//   [[maybe_unused]] const bool kRows = [] {
//     UiRegistry& r = UiRegistry::instance();
//     r.field("fadeOut", &UI::fadeOut);
//     r.operation("sceneRefresh", &UI::sceneRefresh);
//     r.setStep(FrameStep::FadeOut, &UI::advanceFadeOut);    // runs while fadeOut is set
//     r.setScreen(ScreenSlot::ScenePage, &UI::drawScenePage);  // drawn on "gamescene", page mode
//     return true;
//   }();
//   }  // namespace
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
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

// Frame-tick steps that later features advance, in the order the frame tick runs them.
enum class FrameStep {
  LetterPulse,        // grow
  ReadingClock,       // startwordReading
  ArrowDrop,          // dropDownArrow
  JumpInMid,          // jumpInMid
  JumpIn,             // jumpIn
  JumpBackMid,        // jumpBackMid
  JumpBack,           // jumpBack
  FadeOut,            // fadeOut
  FadeIn,             // fadeIn
  BannerSlide,        // bannerSlide
  TileFlight,         // tween
  SceneMenuSlideDown, // scene_menu_slidedown
  SceneMenuSlideUp,   // scene_menu_slideup
  TileRelease,        // box_draggable, when the touch has ended (ReleaseBlueBox)
  Count
};

// Screens and overlays of the GUI pass, in drawing order (later lies on top).
enum class ScreenSlot {
  Home,
  ScenePage,
  SpellingActivity,
  SceneTopButtons,
  Options,
  LevelEndOverlay,
  LevelEndScreen,
  About,
  SceneMenu,
  NewsletterPopup,
  PlayMoreClose,
  LevelPicker,
  ParentGate,
  Count
};

class UiRegistry {
 public:
  using Getter = std::function<nlohmann::json(const UI&)>;
  using Setter = std::function<bool(UI&, const nlohmann::json&, std::string& error)>;
  struct Field {
    Getter get;
    Setter set;  // empty: the field is supplied by the platform and cannot be assigned
  };
  using Invoker = std::function<bool(UI&, const std::vector<nlohmann::json>& args, std::string& error)>;
  using Step = void (UI::*)();

  static UiRegistry& instance();

  void addField(const std::string& name, Field field) { m_fields[name] = std::move(field); }
  void addOperation(const std::string& name, Invoker invoker) { m_operations[name] = std::move(invoker); }
  void setStep(FrameStep step, Step advance) { m_steps[static_cast<std::size_t>(step)] = advance; }
  void setScreen(ScreenSlot slot, Step draw) { m_screens[static_cast<std::size_t>(slot)] = draw; }

  const std::map<std::string, Field>& fields() const { return m_fields; }
  const Field* field(const std::string& name) const;
  const Invoker* operation(const std::string& name) const;
  Step step(FrameStep s) const { return m_steps[static_cast<std::size_t>(s)]; }
  Step screen(ScreenSlot s) const { return m_screens[static_cast<std::size_t>(s)]; }

  // --- row builders ---

  // A plain data member, read and assigned through its JSON form.
  template <class T>
  void field(const std::string& name, T UI::*member);
  // A member that only the platform or the scene setup supplies: shown, never assigned.
  void readOnly(const std::string& name, Getter get) { addField(name, Field{std::move(get), {}}); }

  // An operation taking ints, bools or texts. One returning a timed routine is started.
  template <class R, class... Args>
  void operation(const std::string& name, R (UI::*fn)(Args...));

 private:
  std::map<std::string, Field> m_fields;
  std::map<std::string, Invoker> m_operations;
  std::array<Step, static_cast<std::size_t>(FrameStep::Count)> m_steps{};
  std::array<Step, static_cast<std::size_t>(ScreenSlot::Count)> m_screens{};
};

namespace registry_detail {

// Starts a routine returned by an operation on the component's scheduler.
void startRoutine(UI& ui, Routine routine);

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
    out = j.get<V>();
  }
  return true;
}

}  // namespace registry_detail

template <class T>
void UiRegistry::field(const std::string& name, T UI::*member) {
  addField(name, Field{
      [member](const UI& ui) { return nlohmann::json(ui.*member); },
      [member](UI& ui, const nlohmann::json& value, std::string& error) {
        try {
          T parsed = value.get<T>();
          ui.*member = std::move(parsed);
          return true;
        } catch (const nlohmann::json::exception& e) {
          error = e.what();
          return false;
        }
      }});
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
