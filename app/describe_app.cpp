// The shell's rows of the registry: screens and touches, layout scaling, audio channels, films and
// navigation, and the book's tables as the app holds them.
#include "app/ui.hpp"

namespace lumora {

namespace {

// A null pointer becomes JSON null instead of being skipped, so each canvas keeps its position in
// the CanvasHolder list. The position matters because hideCanvas picks the canvases to scale by
// index, 1 and 3.
nlohmann::json canvasJson(const CanvasNode* node) {
  if (!node) return nullptr;
  return {{"name", node->name}, {"active", node->active}};
}

// A channel without a clip reports an empty path, which sets it apart from a missing channel,
// reported as null. In the audioSources list a null also holds its place, so entry 1 is still the
// page-turn channel when entry 0 is missing.
nlohmann::json channelJson(const AudioChannel* ch) {
  if (!ch) return nullptr;
  return {{"clip", ch->clip() ? ch->clip()->path() : std::string()}, {"playing", ch->isPlaying()}, {"time", ch->time()}};
}

void describeShell(UiRegistry& r) {
  LUMORA_FIELD(r, currentScreenName);
  // The range alone does not make the scene usable: currentSceneKey checks the number again
  // against thumbnail_array, whose length is separate from this row.
  LUMORA_FIELD(r, currentGameNo).range(0, 11);
  LUMORA_FIELD(r, level_selection).range(1, 4);
  // hitPlay keeps this one below level_selection, so level 3 goes with 2; hence 0 to 3 here
  // against 1 to 4 there.
  LUMORA_FIELD(r, level_check).range(0, 3);
  LUMORA_FIELD(r, button_lock);
  r.readOnly("skin", [](const UI& ui) { return nlohmann::json{{"font", ui.skin.font()}}; });
  r.readOnly("CanvasHolder", [](const UI& ui) {
    nlohmann::json list = nlohmann::json::array();
    for (const CanvasNode* node : ui.CanvasHolder) list.push_back(canvasJson(node));
    return list;
  });
  r.readOnly("GUIclickMask", [](const UI& ui) { return canvasJson(ui.GUIclickMask); });
  LUMORA_FIELD(r, dragging);
  LUMORA_FIELD(r, touchstartPos);
  // Written by hand because the touch is optional: null stands for no touch in both directions.
  // The bounds argument is ignored.
  r.addField("theTouch", {[](const UI& ui) { return ui.theTouch ? nlohmann::json(*ui.theTouch) : nlohmann::json(); },
                          [](UI& ui, const nlohmann::json& value, const std::optional<Bounds>&, std::string& error) {
                            try {
                              // The new value is complete before it is assigned, so a failed
                              // conversion leaves the old touch in place. A stored touch in phase
                              // "ended" makes each later frame tick clear dragging until another
                              // touch replaces it.
                              ui.theTouch = value.is_null() ? std::nullopt : std::optional<Touch>(value.get<Touch>());
                              return true;
                            } catch (const nlohmann::json::exception& e) {
                              error = e.what();
                              return false;
                            }
                          },
                          {}});
  LUMORA_FIELD(r, mousePos);
  LUMORA_FIELD(r, speed);
  LUMORA_FIELD(r, avgSpeed);
  LUMORA_FIELD(r, rotationSpeed);
  LUMORA_FIELD(r, lerpSpeed);
  r.readOnly("guiTint", [](const UI& ui) { return nlohmann::json{ui.guiTint.r, ui.guiTint.g, ui.guiTint.b, ui.guiTint.a}; });
  LUMORA_OPERATION(r, hideCanvas);
  LUMORA_OPERATION(r, AutoResize);
}

void describeLayout(UiRegistry& r) {
  // The canvas every screen is scaled from: a side of 0 or less has no scale.
  LUMORA_FIELD(r, AppWidth).range(1, 16384);
  LUMORA_FIELD(r, AppHeight).range(1, 16384);
  // guiPass calls AutoResize, which recomputes this and the next three values, so a value set here
  // lasts only until the next pass with a usable canvas and screen. A 2048 by 1536 canvas on a
  // 1920 by 1080 screen gives yRatio 0.703125, AppOffset 240, BGStretchRatio about 341.3 and
  // xRatio 0.9375.
  LUMORA_FIELD(r, AppOffset);
  LUMORA_FIELD(r, BGStretchRatio);
  LUMORA_FIELD(r, xRatio);
  LUMORA_FIELD(r, yRatio);
  LUMORA_FIELD(r, deviceType);
}

void describeAudio(UiRegistry& r) {
  r.readOnly("audioSources", [](const UI& ui) {
    nlohmann::json list = nlohmann::json::array();
    for (const AudioChannel* ch : ui.audioSources) list.push_back(channelJson(ch));
    return list;
  });
  r.readOnly("Phrase_source", [](const UI& ui) { return channelJson(ui.Phrase_source); });
  LUMORA_OPERATION(r, bg_music_loop);
  LUMORA_OPERATION(r, nextPage_sound);
  LUMORA_OPERATION(r, words);
  LUMORA_OPERATION(r, Phonemes);
  LUMORA_OPERATION(r, Sound_Effects);
  LUMORA_OPERATION(r, Phrases);
  LUMORA_OPERATION(r, playClickSound);
}

void describeFilms(UiRegistry& r) {
  r.readOnly("scrMedia", [](const UI& ui) { return ui.scrMedia ? nlohmann::json(ui.scrMedia->name) : nlohmann::json(); });
  LUMORA_FIELD(r, MoviePath);
  LUMORA_FIELD(r, ends);
  LUMORA_FIELD(r, frameReady1);
  // Read only, because hitHome cancels whatever routine this handle names; 0 means that no scene
  // film is waiting.
  r.readOnly("delayAnim", [](const UI& ui) { return nlohmann::json(ui.delayAnim); });
  LUMORA_FIELD(r, internalPlay);

  LUMORA_OPERATION(r, playHomeAnimation);
  // Whoever starts the scene film keeps its handle, so that going home can cancel it.
  r.addOperation("delayPlayAnimation", [](UI& ui, const std::vector<nlohmann::json>& args, std::string& error) {
    if (!args.empty()) return error = "expected 0 argument(s)", false;
    // A film still waiting out its delay is cancelled first, so two calls in quick succession
    // leave one pending film, not two.
    ui.platform.routines.cancel(ui.delayAnim);
    ui.delayAnim = ui.platform.routines.start(ui.delayPlayAnimation());
    return true;
  });
  // The film handlers act on the film surface's player; their arguments are ignored.
  auto film = [](UI& ui) { return ui.scrMedia ? ui.scrMedia->film : nullptr; };
  r.addOperation("EndReached", [film](UI& ui, const std::vector<nlohmann::json>&, std::string&) {
    ui.EndReached(film(ui));
    return true;
  });
  r.addOperation("frameReadyDone", [film](UI& ui, const std::vector<nlohmann::json>&, std::string&) {
    // The frame number is a filler, as frameReadyDone does not use it.
    ui.frameReadyDone(film(ui), 0);
    return true;
  });
  // With a scene film loaded this does real work: it reads the sentence, marks the scene complete
  // and saves. Without a player it only clears ends.
  r.addOperation("prepareCompletedDone", [film](UI& ui, const std::vector<nlohmann::json>&, std::string&) {
    ui.prepareCompletedDone(film(ui));
    return true;
  });
  LUMORA_OPERATION(r, hitHome);
  LUMORA_OPERATION(r, hitPlay);
}

void describeContent(UiRegistry& r) {
  // An entry is a key as well as a picture name: "abc" makes the scene film "abc.mp4" and the
  // sentence clip "Sounds/phrases/abc".
  LUMORA_FIELD(r, thumbnail_array);
  LUMORA_FIELD(r, gamescene_text);
  LUMORA_FIELD(r, gamescene_points);
  // A value set here is replaced when hitPlay runs, since that calls checkForWordCount.
  LUMORA_FIELD(r, wordinscene_count).range(0, 6);
  LUMORA_FIELD(r, gamescene_text_audio);
  LUMORA_FIELD(r, levelOrder).range(1, 4);
  LUMORA_FIELD(r, wordRectarray);
  LUMORA_FIELD(r, totalScenes).range(0, 12);
  LUMORA_FIELD(r, parentgate_key_array);
  LUMORA_FIELD(r, keybd_row1);
  LUMORA_FIELD(r, keybd_conv);
  LUMORA_FIELD(r, buybooks);
  LUMORA_FIELD(r, crossSellBanner);
  LUMORA_OPERATION(r, checkForWordCount);
}

}  // namespace

void describeApp(UiRegistry& r) {
  describeShell(r);
  describeLayout(r);
  describeAudio(r);
  describeFilms(r);
  describeContent(r);
}

}  // namespace lumora
