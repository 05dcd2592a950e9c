/*
 * Feeds hand-built SDL events to the translator and checks what comes out. Touches, with y upward,
 * and the back key go to the shared Input and show once beginFrame has run; pointer, key and wheel
 * events, with y downward, collect in a list that takeGuiEvents hands over and empties. Resize,
 * fullscreen and quit are asked of the translator itself. Most tests call translate directly,
 * while the queue fixture sends its events through SDL first and drains them as a frame loop
 * would.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/events.hpp"

namespace lumora::sdl {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class EventsTest : public ::testing::Test {
 protected:
  EventsTest() { events.setScreen({1000, 500}, {2000, 1000}); }  // a high-DPI window
  Input input;
  EventTranslator events{input};
};

// Each window point covers two pixels each way, so a press at (100, 50) is (200, 100) from the top
// left. Input counts y from the bottom: 1000 - 100 = 900. A move of 10 points becomes 20 pixels in
// both streams.
TEST_F(EventsTest, MouseIsFingerZeroInRendererPixels) {
  events.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  input.beginFrame(1000);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, (Vec2{200, 900}));  // y upward
  events.translate(mouseMotion(110, 50, 10, 0));
  input.beginFrame(1000);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{20, 0}));
  events.translate(mouseButton(SDL_MOUSEBUTTONUP, 110, 50));
  input.beginFrame(1000);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);

  const auto gui = events.takeGuiEvents();
  ASSERT_EQ(gui.size(), 3u);
  EXPECT_EQ(gui[0].type, gui::EventType::MouseDown);
  EXPECT_EQ(gui[0].screenPosition, (Vec2{200, 100}));  // top-left origin
  EXPECT_EQ(gui[1].type, gui::EventType::MouseDrag);
  EXPECT_EQ(gui[1].delta, (Vec2{20, 0}));
  EXPECT_EQ(gui[2].type, gui::EventType::MouseUp);
  EXPECT_TRUE(events.takeGuiEvents().empty());
}

TEST_F(EventsTest, MotionWithoutButtonIsAHoverOnly) {
  events.translate(mouseMotion(10, 10, 1, 1));
  input.beginFrame(1000);
  EXPECT_EQ(input.touchCount(), 0);
  const auto gui = events.takeGuiEvents();
  ASSERT_EQ(gui.size(), 1u);
  EXPECT_EQ(gui[0].type, gui::EventType::MouseMove);
}

// SDL can repeat a touch as a mouse click and a click as a touch. Taking the copies too would
// count one tap twice, so both marked kinds are dropped along with the right button.
TEST_F(EventsTest, OtherButtonsAndMadeUpMouseClicksAreIgnored) {
  events.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  events.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  events.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  input.beginFrame(1000);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(events.takeGuiEvents().empty());
}

TEST_F(EventsTest, TouchFingersTakeTheLowestFreeNumbers) {
  events.translate(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  events.translate(finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
  input.beginFrame(1000);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).position, (Vec2{500, 500}));
  EXPECT_EQ(input.touch(1).fingerId, 1);
  events.translate(finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
  events.translate(finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f));  // takes the freed first number
  input.beginFrame(1000);
  // Number 0 has both a lift and a new press waiting, so two frames are begun before looking.
  // Finger 503 then stands at 0.1 * 2000 = 200 across and 1000 - 0.1 * 1000 = 900 up.
  input.beginFrame(1000);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).position, (Vec2{200, 900}));
  // Only the first finger drives the GUI pointer.
  const auto gui = events.takeGuiEvents();
  ASSERT_EQ(gui.size(), 3u);
  EXPECT_EQ(gui[0].type, gui::EventType::MouseDown);
  EXPECT_EQ(gui[1].type, gui::EventType::MouseUp);
  EXPECT_EQ(gui[2].type, gui::EventType::MouseDown);
  EXPECT_EQ(gui[2].screenPosition, (Vec2{200, 100}));
}

// Input reports a release for one frame: by the next key's press it reads false again. The GUI
// list gets a press and a release for each of the three keys, six events in all.
TEST_F(EventsTest, BackKeyIsTheReleaseOfEscapeOrAndroidBack) {
  struct Case {
    SDL_Scancode code;
    SDL_Keycode sym;
    bool back;
  };
  for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true}, Case{SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, true},
                        Case{SDL_SCANCODE_A, SDLK_a, false}}) {
    events.translate(key(SDL_KEYDOWN, c.code, c.sym));
    input.beginFrame(1000);
    EXPECT_FALSE(input.backKeyReleased()) << c.code << ": a press is not the back key";
    events.translate(key(SDL_KEYUP, c.code, c.sym));
    input.beginFrame(1000);
    EXPECT_EQ(input.backKeyReleased(), c.back) << c.code;
  }
  const auto gui = events.takeGuiEvents();
  ASSERT_EQ(gui.size(), 6u);
  EXPECT_EQ(gui[0].type, gui::EventType::KeyDown);
  EXPECT_EQ(gui[0].key, "Escape");
  EXPECT_EQ(gui[1].type, gui::EventType::KeyUp);
}

// The second press carries the repeat flag SDL sets while a key is held, and asks for nothing
// more. Taking the toggle clears it, so the next call answers false.
TEST_F(EventsTest, F11TogglesFullscreenOncePerPress) {
  events.translate(key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11));
  events.translate(key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11, true));
  EXPECT_TRUE(events.takeFullscreenToggle());
  EXPECT_FALSE(events.takeFullscreenToggle());
}

// The position comes from the last motion, (50, 60) doubled, since the wheel event here sets none.
// SDL counts a turn toward the user as -1 and the GUI as +1, so the sign flips; the amount is not
// scaled to pixels.
TEST_F(EventsTest, WheelScrollsDownwardPositiveAtThePointer) {
  events.translate(mouseMotion(50, 60, 0, 0));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;  // toward the user
  wheel.wheel.preciseY = -1;
  events.translate(wheel);
  const auto gui = events.takeGuiEvents();
  ASSERT_EQ(gui.size(), 2u);
  EXPECT_EQ(gui[1].type, gui::EventType::ScrollWheel);
  EXPECT_EQ(gui[1].delta, (Vec2{0, 1}));
  EXPECT_EQ(gui[1].screenPosition, (Vec2{100, 120}));
}

SDL_Event wheelTurn() {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  e.wheel.preciseY = -1;
  return e;
}

// Runs of moves join into one; everything else keeps its place between them.
TEST_F(EventsTest, ConsecutiveMovesJoinButNeverAcrossAnotherEvent) {
  using T = gui::EventType;
  struct Case {
    const char* name;
    std::vector<SDL_Event> sdl;
    std::vector<T> gui;
  };
  const SDL_Event move = mouseMotion(20, 20, 1, 0);
  const Case cases[] = {
      {"hover, press, drag, release, hover",
       {move, move, mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20), move, move, move, mouseButton(SDL_MOUSEBUTTONUP, 20, 20),
        move, move},
       {T::MouseMove, T::MouseDown, T::MouseDrag, T::MouseUp, T::MouseMove}},
      {"two clicks with no move between", {mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20),
        mouseButton(SDL_MOUSEBUTTONUP, 20, 20), mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20), move, move,
        mouseButton(SDL_MOUSEBUTTONUP, 20, 20)},
       {T::MouseDown, T::MouseUp, T::MouseDown, T::MouseDrag, T::MouseUp}},
      {"a key between moves", {move, key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), move},
       {T::MouseMove, T::KeyDown, T::MouseMove}},
      {"a wheel turn between moves", {move, wheelTurn(), move}, {T::MouseMove, T::ScrollWheel, T::MouseMove}},
      {"a finger's drag", {finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 5, 0.2f, 0.1f),
        finger(SDL_FINGERMOTION, 5, 0.3f, 0.1f), finger(SDL_FINGERUP, 5, 0.3f, 0.1f)},
       {T::MouseDown, T::MouseDrag, T::MouseUp}},
  };
  // One translator serves all the cases, so button state carries over. Each case that presses also
  // releases, which lets the next one start with a hover.
  for (const Case& c : cases) {
    for (const SDL_Event& e : c.sdl) events.translate(e);
    std::vector<T> types;
    for (const gui::Event& e : events.takeGuiEvents()) types.push_back(e.type);
    EXPECT_EQ(types, c.gui) << c.name;
  }
}

// The host's own loop: SDL's queue, drained once a frame, filled by a 1 kHz mouse at 60 frames
// a second (about 17 reports a frame).
class SdlQueueTest : public EventsTest {
 protected:
  // The events subsystem alone gives a queue, with no window. Flushing drops whatever was already
  // waiting, which would upset the exact counts below.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Drains the queue before beginFrame, so that Input shows the touches of this frame's events.
  std::vector<gui::Event> frame() {
    for (SDL_Event e; SDL_PollEvent(&e);) events.translate(e);
    input.beginFrame(1000);
    return events.takeGuiEvents();
  }
};

// Seventeen reports of 3 points make 51 points a frame, so one drag of 102 pixels. The first frame
// also holds the press, ahead of the drag; later frames hold the drag alone. After the first frame
// x is 61, which puts the pointer at (122, 200) for the GUI and (122, 800) for Input.
TEST_F(SdlQueueTest, DraggingAFastMouseAcrossTheWindowRunsOneMovePassAFrame) {
  int x = 10;
  push(mouseButton(SDL_MOUSEBUTTONDOWN, x, 100));
  for (int f = 0; f < 4; ++f) {
    for (int report = 0; report < 17; ++report) push(mouseMotion(x += 3, 100, 3, 0));
    const auto gui = frame();
    const std::size_t drag = gui.size() - 1;
    ASSERT_EQ(gui.size(), f == 0 ? 2u : 1u) << "frame " << f;
    if (f == 0) {
      EXPECT_EQ(gui[0].type, gui::EventType::MouseDown);
    }
    EXPECT_EQ(gui[drag].type, gui::EventType::MouseDrag);
    EXPECT_EQ(gui[drag].screenPosition, (Vec2{2.0f * static_cast<float>(x), 200})) << "where the mouse is now";
    EXPECT_EQ(gui[drag].delta, (Vec2{2 * 17 * 3, 0})) << "the whole way it went this frame";
    EXPECT_EQ(input.touch(0).position, (Vec2{2.0f * static_cast<float>(x), 800}));
  }
  // The same motion on either side of the release: with the button still down it is a drag,
  // afterwards a hover, and the release between them keeps the two from joining.
  push(mouseMotion(x += 3, 100, 3, 0));
  push(mouseButton(SDL_MOUSEBUTTONUP, x, 100));
  push(mouseMotion(x += 3, 100, 3, 0));
  const auto gui = frame();
  ASSERT_EQ(gui.size(), 3u);
  EXPECT_EQ(gui[0].type, gui::EventType::MouseDrag);
  EXPECT_EQ(gui[1].type, gui::EventType::MouseUp);
  EXPECT_EQ(gui[2].type, gui::EventType::MouseMove);
}

// A resize is reported once and cleared by being taken, while quit has a plain query.
TEST_F(EventsTest, ResizeAndQuitAreReported) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_FALSE(events.takeResized());
  events.translate(resize);
  EXPECT_TRUE(events.takeResized());
  EXPECT_FALSE(events.takeResized());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(events.quitRequested());
  events.translate(quit);
  EXPECT_TRUE(events.quitRequested());
}

}  // namespace
}  // namespace lumora::sdl
