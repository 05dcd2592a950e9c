// The shell's rows of the registry: screens and touches, layout scaling, audio channels, films and
// navigation, and the book's tables as the app holds them.
#include "app/ui.hpp"

namespace lumora {

namespace {

nlohmann::json canvasJson(const CanvasNode* node) {
  if (!node) return nullptr;
  return {{"name", node->name}, {"active", node->active}};
}

// A missing channel gives null, while a channel without a clip gives an object whose clip path is
// empty, so the two can be told apart.
nlohmann::json channelJson(const AudioChannel* ch) {
  if (!ch) return nullptr;
  return {{"clip", ch->clip() ? ch->clip()->path() : std::string()}, {"playing", ch->isPlaying()}, {"time", ch->time()}};
}

void describeShell(UiRegistry& r) {
  LUMORA_FIELD(r, shell, currentScreenName);
  LUMORA_FIELD(r, shell, currentGameNo).range(0, 11);
  LUMORA_FIELD(r, shell, level_selection).range(1, 4);
  // setLevel keeps this one below level_selection, so level 4 goes with 3.
  LUMORA_FIELD(r, shell, level_check).range(0, 3);
  r.readOnly("skin", [](const UI& ui) { return nlohmann::json{{"font", ui.shell.skin.font()}}; });
  r.readOnly("CanvasHolder", [](const UI& ui) {
    nlohmann::json list = nlohmann::json::array();
    for (const CanvasNode* node : ui.shell.CanvasHolder) list.push_back(canvasJson(node));
    return list;
  });
  r.readOnly("GUIclickMask", [](const UI& ui) { return canvasJson(ui.shell.GUIclickMask); });
  LUMORA_FIELD(r, shell, dragging);
  LUMORA_FIELD(r, shell, touchstartPos);
  // Registered by hand because the touch is optional: JSON null stands for no touch in both
  // directions.
  r.addField("theTouch", {[](const UI& ui) { return ui.shell.theTouch ? nlohmann::json(*ui.shell.theTouch) : nlohmann::json(); },
                          [](UI& ui, const nlohmann::json& value, const std::optional<Bounds>&, std::string& error) {
                            try {
                              // The conversion throws before the assignment takes place, so a
                              // malformed value leaves the held touch as it was.
                              ui.shell.theTouch = value.is_null() ? std::nullopt : std::optional<Touch>(value.get<Touch>());
                              return true;
                            } catch (const nlohmann::json::exception& e) {
                              error = e.what();
                              return false;
                            }
                          },
                          {}});
  LUMORA_FIELD(r, shell, mousePos);
  LUMORA_FIELD(r, shell, speed);
  LUMORA_FIELD(r, shell, avgSpeed);
  LUMORA_FIELD(r, shell, rotationSpeed);
  LUMORA_FIELD(r, shell, lerpSpeed);
  r.readOnly("guiTint", [](const UI& ui) { return nlohmann::json{ui.shell.guiTint.r, ui.shell.guiTint.g, ui.shell.guiTint.b, ui.shell.guiTint.a}; });
  LUMORA_OPERATION(r, hideCanvas);
  LUMORA_OPERATION(r, AutoResize);
}

void describeLayout(UiRegistry& r) {
  // The canvas every screen is scaled from: a side of 0 or less has no scale.
  LUMORA_FIELD(r, shell, AppWidth).range(1, 16384);
  LUMORA_FIELD(r, shell, AppHeight).range(1, 16384);
  // The frame tick recomputes the offset and the ratios from AppWidth and AppHeight, so a value
  // set in them lasts only until the next tick. On a 1920 by 1080 screen with a 2048 by 1536
  // canvas, yRatio is 0.703125, AppOffset (1920 - 1440) / 2 = 240 and BGStretchRatio 240 /
  // 0.703125, about 341.3.
  LUMORA_FIELD(r, shell, AppOffset);
  LUMORA_FIELD(r, shell, BGStretchRatio);
  LUMORA_FIELD(r, shell, xRatio);
  LUMORA_FIELD(r, shell, yRatio);
  LUMORA_FIELD(r, shell, deviceType);
}

void describeAudio(UiRegistry& r) {
  r.readOnly("audioSources", [](const UI& ui) {
    nlohmann::json list = nlohmann::json::array();
    for (const AudioChannel* ch : ui.shell.audioSources) list.push_back(channelJson(ch));
    return list;
  });
  r.readOnly("Phrase_source", [](const UI& ui) { return channelJson(ui.shell.Phrase_source); });
  // The frame tick makes this call too, with its own argument, so the effect of a call from here
  // can be undone one tick later.
  LUMORA_OPERATION(r, bg_music_loop);
  LUMORA_OPERATION(r, nextPage_sound);
  LUMORA_OPERATION(r, words);
  LUMORA_OPERATION(r, Phonemes);
  LUMORA_OPERATION(r, Sound_Effects);
  LUMORA_OPERATION(r, Phrases);
  LUMORA_OPERATION(r, playClickSound);
}

void describeFilms(UiRegistry& r) {
  r.readOnly("scrMedia", [](const UI& ui) { return ui.shell.scrMedia ? nlohmann::json(ui.shell.scrMedia->name) : nlohmann::json(); });
  LUMORA_FIELD(r, shell, MoviePath);
  LUMORA_FIELD(r, shell, ends);
  LUMORA_FIELD(r, shell, frameReady1);
  LUMORA_FIELD(r, shell, filmPrepared);
  // 0 once the wait is over or cancelSceneFilm has run.
  r.readOnly("delayAnim", [](const UI& ui) { return nlohmann::json(ui.shell.delayAnim); });
  LUMORA_FIELD(r, shell, internalPlay);

  LUMORA_OPERATION(r, playHomeAnimation);
  // Whoever starts the scene film keeps its handle, so that going home can cancel it.
  r.addOperation("delayPlayAnimation", [](UI& ui, const std::vector<nlohmann::json>& args, std::string& error) {
    if (!args.empty()) return error = "expected 0 argument(s)", false;
    // Cancelling comes before the handle is overwritten; otherwise the earlier wait would run on,
    // start the film as well and be out of hitHome's reach.
    ui.platform.routines.cancel(ui.shell.delayAnim);
    ui.shell.delayAnim = ui.platform.routines.start(ui.delayPlayAnimation());
    return true;
  });
  // The film handlers act on the film surface's player; their arguments are ignored.
  auto film = [](UI& ui) { return ui.shell.scrMedia ? ui.shell.scrMedia->film : nullptr; };
  // The outcome depends on MoviePath and filmPrepared: for a path without "Anim" that was never
  // prepared, this also reads the sentence and saves the scene.
  r.addOperation("EndReached", [film](UI& ui, const std::vector<nlohmann::json>&, std::string&) {
    ui.EndReached(film(ui));
    return true;
  });
  r.addOperation("frameReadyDone", [film](UI& ui, const std::vector<nlohmann::json>&, std::string&) {
    ui.frameReadyDone(film(ui), 0);
    return true;
  });
  // Without a player or a source this still sets filmPrepared and clears ends, but reads and saves
  // nothing.
  r.addOperation("prepareCompletedDone", [film](UI& ui, const std::vector<nlohmann::json>&, std::string&) {
    ui.prepareCompletedDone(film(ui));
    return true;
  });
  LUMORA_OPERATION(r, hitHome);
  LUMORA_OPERATION(r, hitPlay);
}

void describeContent(UiRegistry& r) {
  LUMORA_FIELD(r, book, thumbnail_array);
  LUMORA_FIELD(r, book, gamescene_text);
  LUMORA_FIELD(r, book, gamescene_points);
  // A scene has six entry rows, so no more than 6 can be required. checkForWordCount, which
  // hitPlay also calls, replaces the whole array with the counts for the level.
  LUMORA_FIELD(r, book, wordinscene_count).range(0, 6);
  LUMORA_FIELD(r, book, gamescene_text_audio);
  LUMORA_FIELD(r, book, totalScenes).range(0, 12);
  LUMORA_OPERATION(r, checkForWordCount);
}

}  // namespace

// Each row receives the UI as an argument when it is used, so registering needs none.
void describeApp(UiRegistry& r) {
  describeShell(r);
  describeLayout(r);
  describeAudio(r);
  describeFilms(r);
  describeContent(r);
}

}  // namespace lumora
