/*
 * Checks how a remembered frame is compared with the next one, so that an unchanged screen is told
 * from one that must be drawn. Screen holds a small scene, a canvas list and a GUI list; show()
 * hands them to ShownFrame as the frame on display, and same() asks whether they still match it.
 * The tests call show(), alter one thing, then read same(). No renderer takes part: the answers
 * come from ShownFrame alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "platform/render/shown_frame.hpp"
#include "still_frame_film.hpp"
#include "tests/support/stand_ins.hpp"

namespace lumora::render {
namespace {

gui::QuadCommand quad(const Texture* texture, Rect rect) {
  gui::QuadCommand q;
  q.texture = texture;
  q.rect = rect;
  return q;
}

// A still page, a film picture, a canvas strip and a GUI list with every kind of command.
struct Screen {
  Screen() {
    still.mainTexture = &page;
    surface.film = &player;
    // The change cases reach these by position: 0 the quad, 1 the clip, 2 the text. Reordering
    // them makes std::get throw for the wrong kind.
    gui.commands = {quad(&button, {10, 10, 100, 50}), gui::ClipPush{{0, 0, 50, 50}},
                    gui::TextCommand{"cat", "Fonts/a.ttf", 40, {0, 0, 60, 40}, {}, {}}, gui::ClipPop{}};
    canvases.commands = {quad(&strip, {0, 0, 2048, 300})};
  }
  // Points at the live members, so a change made after show() is what the next same() compares.
  FrameContent content() const { return {&scene, &canvases, &gui}; }
  void show() { shown.remember(content(), 800, 600); }
  bool same() const { return shown.matches(content(), 800, 600); }

  testing::FlatPicture page{"Pictures/page", 64, 64}, button{"UI/button", 8, 8}, strip{"UI/strip", 8, 8};
  SceneObjects scene;
  // Must stay below scene: members are initialised in declaration order, and add() needs the scene
  // built.
  SceneObject& still = scene.add("homeTemp");
  SceneObject& surface = scene.add("VideoManager");
  StillFrameFilm player;
  gui::DrawList gui, canvases;
  ShownFrame shown;
};

TEST(ShownFrameTest, AFrameLikeTheShownOneMatchesUntilTheScreenIsForgotten) {
  Screen t;
  EXPECT_FALSE(t.same()) << "nothing is known before the first frame";
  t.show();
  EXPECT_TRUE(t.same());
  gui::DrawList copy = t.gui;
  EXPECT_TRUE(t.shown.matches({&t.scene, &t.canvases, &copy}, 800, 600)) << "an equal list, not the same object";
  EXPECT_FALSE(t.shown.matches(t.content(), 800, 601)) << "another output size";
  t.shown.forget();
  EXPECT_FALSE(t.same()) << "the window lost its pixels";
}

TEST(ShownFrameTest, EveryChangeOnTheScreenIsAFrameToDraw) {
  testing::FlatPicture other{"UI/other", 8, 8};
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const Case cases[] = {
      {"a quad moves", [](Screen& t) { std::get<gui::QuadCommand>(t.gui.commands[0]).rect.x += 1; }},
      {"a tint fades", [](Screen& t) { std::get<gui::QuadCommand>(t.gui.commands[0]).tint.a = 0.5f; }},
      {"another picture", [&other](Screen& t) { std::get<gui::QuadCommand>(t.gui.commands[0]).texture = &other; }},
      {"a text changes", [](Screen& t) { std::get<gui::TextCommand>(t.gui.commands[2]).text = "cap"; }},
      {"a clip changes", [](Screen& t) { std::get<gui::ClipPush>(t.gui.commands[1]).rect.width = 49; }},
      {"a command more", [](Screen& t) { t.gui.commands.emplace_back(std::in_place_type<gui::ClipPop>); }},
      {"a canvas strip scrolls", [](Screen& t) { std::get<gui::QuadCommand>(t.canvases.commands[0]).rect.x = -4; }},
      {"the still is hidden", [](Screen& t) { t.still.active = false; }},
      {"the still grows", [](Screen& t) { t.still.localScale.x = 2; }},
      {"the film shows its next picture", [](Screen& t) { ++t.player.frame.serial; }},
      {"the film is parked", [](Screen& t) { t.surface.localPosition.y = -1000; }},
  };
  for (const Case& c : cases) {
    // A new Screen for each case, so that one change can't hide behind an earlier one.
    Screen t;
    t.show();
    c.change(t);
    EXPECT_FALSE(t.same()) << c.what;
    // Remembering the altered screen must make it match again; a comparison that merely kept
    // failing would pass the check above but not this one.
    t.show();
    EXPECT_TRUE(t.same()) << c.what << ", once shown";
  }
}

// The pack frees a page's picture and loads the next into the same memory: same address, same
// rectangle, another picture.
TEST(ShownFrameTest, APictureAtTheAddressOfAFreedOneIsAnotherPicture) {
  Screen t;
  // Raw storage lets the test choose the address: both pictures are built in it by placement new,
  // so their destructors are called by hand.
  alignas(testing::FlatPicture) unsigned char memory[sizeof(testing::FlatPicture)];
  auto* cat = new (memory) testing::FlatPicture("Pictures/cat", 8, 8);
  t.gui.commands = {quad(cat, {0, 0, 10, 10})};
  t.show();
  cat->~FlatPicture();
  auto* dog = new (memory) testing::FlatPicture("Pictures/dog", 8, 8);
  // The list still holds the pointer it had for cat. Address, 8 x 8 size and rectangle all agree,
  // so comparing those alone would wrongly report a match.
  EXPECT_FALSE(t.same());
  dog->~FlatPicture();
}

}  // namespace
}  // namespace lumora::render
