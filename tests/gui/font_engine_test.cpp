/*
 * Checks the font engine against the Andika file installed on the system: rendered surfaces must
 * agree with the measured sizes, while empty text, bad paths and oversized text give a null
 * surface. Each test builds its own engine, so no face opened by one test is there for the next. A
 * surface that comes back belongs to the test, which frees it with SDL_FreeSurface.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/ttf/font_engine.hpp"

namespace lumora::ttf {
namespace {

constexpr const char* kAndika = "andika/Andika-Regular.ttf";

TEST(FontEngine, RendersAtTheScreenSizeAsWideAsTheMeasureSays) {
  FontEngine fonts("/usr/share/fonts/truetype");
  for (float pixels : {30.0f, 84.375f, 160.0f}) {
    SDL_Surface* surface = fonts.renderText(kAndika, pixels, "The cat sat.", {1, 1, 1, 1});
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
    const Vec2 measured = fonts.measure(kAndika, pixels, "The cat sat.");
    // The slack is 3 % of the measured width plus 2 pixels, so a measure of 200 lets the surface
    // be 192 to 208 wide.
    EXPECT_NEAR(surface->w, measured.x, 0.03 * measured.x + 2) << pixels;
    EXPECT_NEAR(surface->h, fonts.lineHeight(kAndika, pixels), 2) << pixels;
    SDL_FreeSurface(surface);
  }
}

TEST(FontEngine, EmptyTextRendersNothingButHasALineHeight) {
  FontEngine fonts("/usr/share/fonts/truetype");
  EXPECT_EQ(fonts.renderText(kAndika, 40, "", {1, 1, 1, 1}), nullptr);
  const Vec2 empty = fonts.measure(kAndika, 40, "");
  EXPECT_FLOAT_EQ(empty.x, 0);
  EXPECT_GT(empty.y, 40);
}

TEST(FontEngine, MissingOrOutsideFontsGetAnEstimateAndNoPicture) {
  FontEngine fonts("/usr/share/fonts/truetype");
  // The second path leads back to the real font but climbs out of the root folder on the way, so
  // it must be refused for its form, not because the file is absent.
  for (const char* font : {"Fonts/None.ttf", "../truetype/andika/Andika-Regular.ttf", "/etc/passwd", ""}) {
    EXPECT_FALSE(fonts.available(font)) << font;
    // For four letters at size 100 the estimate comes to half the size each: 4 x 50 = 200.
    EXPECT_EQ(fonts.measure(font, 100, "abcd").x, 200) << font;
    EXPECT_EQ(fonts.renderText(font, 100, "abcd", {1, 1, 1, 1}), nullptr) << font;
  }
}

// A long text at the largest face would be several gigabytes of pixels: it is refused, while the
// largest face still draws a word.
TEST(FontEngine, TextTooLargeToShowIsNotRasterised) {
  FontEngine fonts("/usr/share/fonts/truetype");
  EXPECT_EQ(fonts.renderText(kAndika, 4096, std::string(200, 'm'), {1, 1, 1, 1}), nullptr);
  EXPECT_EQ(fonts.renderText(kAndika, 40, std::string(2000, 'm'), {1, 1, 1, 1}), nullptr);
  SDL_Surface* word = fonts.renderText(kAndika, 4096, "a", {1, 1, 1, 1});
  ASSERT_NE(word, nullptr);
  SDL_FreeSurface(word);
}

TEST(FontEngine, SizesPastTheFaceCacheCloseOldFacesAndReopenThem) {
  FontEngine fonts("/usr/share/fonts/truetype");
  // Asks for three times as many sizes as kSizedFaces, starting at 10, so that size is the oldest
  // when it is asked for again below.
  for (int px = 10; px < 10 + 3 * static_cast<int>(FontEngine::kSizedFaces); ++px) {
    SDL_Surface* surface = fonts.renderText(kAndika, static_cast<float>(px), "a", {0, 0, 0, 1});
    ASSERT_NE(surface, nullptr);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* again = fonts.renderText(kAndika, 10, "a", {0, 0, 0, 1});
  EXPECT_NE(again, nullptr) << "a closed size opens again";
  SDL_FreeSurface(again);
}

}  // namespace
}  // namespace lumora::ttf
