/*
 * Checks the platform pieces around the window: which addresses reach the system's opener, how a
 * window size is parsed, and what the device reports about screen, model, memory and quitting. The
 * link tests pass their own opener as a callback, so addresses are recorded and nothing is
 * launched. The device tests take their renderers from software targets, and only the last one
 * opens an SDL window, hidden and on the dummy driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../media/fixtures.hpp"
#include "platform/media/media_resources.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/sdl/device.hpp"
#include "platform/sdl/links.hpp"
#include "platform/sdl/window.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::sdl {
namespace {

// Each address goes through both open and linkAllowed, so the two cannot drift apart. Accepted
// addresses must arrive unchanged and in order, capitals included. Among the refused are an empty
// scheme, one that begins with a digit, and an allowed scheme with a line break later in the
// address.
TEST(Links, OnlyTheAppsSchemesReachTheSystem) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/books", true},
      {"HTTPS://example.org", true},
      {"http://example.org", true},
      {"mailto:hello@example.org?subject=Hi", true},
      {"market://details?id=org.example.app", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"example.org/no-scheme", false},
      {":nothing", false},
      {"", false},
      {"https://example.org/\n--flag", false},
      {"1https://example.org", false},
  };
  std::vector<std::string> opened;
  SdlLinks links([&](const std::string& a) {
    opened.push_back(a);
    return 0;
  });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    links.open(c.address);
    if (c.opened) expected.emplace_back(c.address);
    EXPECT_EQ(linkAllowed(c.address), c.opened) << c.address;
  }
  // The longest a link may be opens; one character more does not.
  const std::string longest = "https://example.org/" + std::string(kLongestLink - 20, 'a');
  // The fixed prefix is 20 characters, so filling up with kLongestLink - 20 letters lands exactly
  // on the limit.
  links.open(longest);
  links.open(longest + "a");
  expected.push_back(longest);
  EXPECT_EQ(opened, expected);
}

TEST(Links, SchemeIsReadInLowerCase) {
  EXPECT_EQ(linkScheme("MailTo:x@y"), "mailto");
  EXPECT_EQ(linkScheme("no scheme"), "");
}

// The opener reports -1. The call must return normally, and the count of one shows that the
// address was not tried again.
TEST(Links, ASystemThatCannotOpenIsNotACrash) {
  int calls = 0;
  SdlLinks links([&](const std::string&) { return ++calls, -1; });
  links.open("https://example.org");
  EXPECT_EQ(calls, 1);
}

TEST(WindowSize, ParsesWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  const Case cases[] = {{"1024x768", true, 1024, 768}, {"1920X1080", true, 1920, 1080}, {"1x1", true, 1, 1},
                        {"0x768", false, 0, 0},        {"1024x", false, 0, 0},           {"x768", false, 0, 0},
                        {"1024*768", false, 0, 0},     {"-5x10", false, 0, 0},           {"99999x10", false, 0, 0},
                        {"12ax10", false, 0, 0}};
  for (const Case& c : cases) {
    // No valid size is negative, so -1 still standing after a refusal proves that the outputs were
    // not written, not even the width of a text such as 1024x whose first half is valid.
    int w = -1, h = -1;
    EXPECT_EQ(parseWindowSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.text;
      EXPECT_EQ(h, c.h) << c.text;
    } else {
      EXPECT_EQ(w, -1) << c.text << ": left unchanged";
    }
  }
}

TEST(Device, ReportsTheRendererOutputAndTrimsResources) {
  const testing::TempFolder root("device");
  ASSERT_TRUE(testing::writePng(root / "UI/a.png", 2, 2, 0xffffffff));
  media::MediaResources resources(root.path());
  render::SoftwareTarget target(320, 240);
  // The window may be null here because the renderer gives a usable size. The empty model name
  // makes the device report "Desktop".
  SdlDevice device(nullptr, target.renderer(), "", resources);
  EXPECT_EQ(device.screenSize(), (Vec2{320, 240}));
  EXPECT_EQ(device.model(), "Desktop");
  EXPECT_EQ(SdlDevice(nullptr, target.renderer(), "iPad8,1", resources).model(), "iPad8,1");

  // The reclaim frees pictures over the budget that were not used since the one before.
  resources.setPictureBudget(0);
  // With a budget of zero any picture is over it, so only recent use protects one. This lookup
  // counts as a use: the first reclaim keeps the picture, and the second, with no lookup in
  // between, frees it.
  ASSERT_NE(resources.texture("UI/a"), nullptr);
  device.collectMemory();
  EXPECT_EQ(resources.loadedTextures(), 1u);
  device.collectMemory();
  EXPECT_EQ(resources.loadedTextures(), 0u);

  EXPECT_FALSE(device.quitRequested());
  device.quit();
  EXPECT_TRUE(device.quitRequested());
}

// A renderer that fails or claims a screen of a pixel gives way to the window's own size.
TEST(Device, AFailingRendererFallsBackToTheWindowSize) {
  // SDL picks its video driver when the subsystem starts, so the variable has to be set first.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("device", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const testing::TempFolder root("device");
  media::MediaResources resources(root.path());
  // A size of 1 in either direction is enough to distrust the renderer: 1x240 and 320x1 both give
  // way to the window's 640x480. With no window to ask either, the size is 0x0.
  render::SoftwareTarget normal(320, 240), point(1, 1), line(1, 240), flat(320, 1);
  const struct {
    const char* renderer;
    SDL_Window* window;
    SDL_Renderer* output;
    Vec2 size;
  } cases[] = {
      {"a working one", window, normal.renderer(), {320, 240}},
      {"none at all", window, nullptr, {640, 480}},
      {"one pixel", window, point.renderer(), {640, 480}},
      {"one pixel wide", window, line.renderer(), {640, 480}},
      {"one pixel high", window, flat.renderer(), {640, 480}},
      {"one pixel and no window", nullptr, point.renderer(), {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer);
    EXPECT_EQ(SdlDevice(c.window, c.output, "", resources).screenSize(), c.size);
  }
  // The window goes only after the last device that was given it, and before the video subsystem
  // it belongs to.
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace lumora::sdl
