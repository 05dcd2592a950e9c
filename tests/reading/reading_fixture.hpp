// Scenes opened on the book's own content pack the way the play button opens them, and what the
// page drew there, for the reading scene's tests.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../app/ui_harness.hpp"

namespace lumora::testing {

// The content pack this build made; tests on it skip when the build made none.
std::filesystem::path builtPack();
bool builtPackPresent();
#define LUMORA_SKIP_WITHOUT_PACK() \
  if (!builtPackPresent()) GTEST_SKIP() << "no content pack at " << builtPack()

// The home film has played out (as before the play button shows), then play opens `scene` at
// `level`, with no progress but what `finished` lists for that level.
std::unique_ptr<UiHarness> openScene(int scene, int level, HarnessOptions options = {},
                                     const std::vector<int>& finished = {});

// Canvas units to the screen pixels a finger touches.
Vec2 onScreen(UiHarness& h, Vec2 canvas);
void tapCanvas(UiHarness& h, Vec2 canvas);

// The text runs of the last repaint with this text, in drawing order, with their size and colour.
std::vector<gui::TextCommand> drawnTexts(UiHarness& h, const std::string& text);
bool pictureDrawn(const UiHarness& h, const std::string& path);
// Taps the middle of the n-th line drawn with this text (in drawing order); false when none.
bool tapNthText(UiHarness& h, const std::string& text, int n);

// Marks every required entry of the scene spelled, as the spelling activity leaves it, and
// starts the reveal as the last word's flight back does.
void finishSpelling(UiHarness& h);
void spellEntry(UiHarness& h, int entry);

// Runs frames until `done` holds (true) or `seconds` of app time have passed (false). Films decode
// on a thread of their own, so their events may come a little later in app time than planned.
bool waitUntil(UiHarness& h, const std::function<bool()>& done, double seconds = 10);
bool waitUntilState(UiHarness& h, const std::string& field, const nlohmann::json& value, double seconds = 10);

// The clip on an audio channel ("" for none): 2 words, 3 effects, 4 the sentence.
std::string clipOn(UiHarness& h, int channel);

}  // namespace lumora::testing
