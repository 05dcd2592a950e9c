// The sentence under the page: laid out once per scene entry in the frame tick, by the GUI's
// automatic layout, then drawn as tappable words, each grey until its word is spelled and the one
// being read aloud drawn larger; a tap says the word and opens the spelling of a word still to be
// found.
#include "content/book.hpp"
#include "reading/scene_rules.hpp"

namespace lumora::reading {

namespace {

constexpr float kWordGap = 60;       // before every word, the first included
constexpr float kStripHeight = 194;
constexpr float kReadAloudGrowth = 20;

std::size_t sceneOf(const UI& ui) { return static_cast<std::size_t>(std::clamp(ui.shell.currentGameNo, 0, 11)); }
int requiredCount(const UI& ui) { return std::clamp(ui.book.wordinscene_count[sceneOf(ui)], 0, 6); }

// Phones get the larger sentence; the tablet class draws it 25 units smaller.
float baseFontSize(const UI& ui) {
  return static_cast<float>(ui.shell.deviceType ? ui.reading.sentenceFontsize : ui.reading.sentenceFontsize - 25);
}

// The word whose stretch of the recording holds the playback position is drawn larger; both
// ends of the stretch are excluded, so between words none is.
float fontSizeOf(const UI& ui, int column) {
  if (!ui.reading.startPhraseReading) return baseFontSize(ui);
  const auto& onsets = ui.book.gamescene_text_audio[sceneOf(ui)];
  const float t = phraseTime(ui);
  const auto k = static_cast<std::size_t>(column);
  if (onsets[k] != 0 && onsets[k] < t && t < onsets[k + 1]) return baseFontSize(ui) + kReadAloudGrowth;
  return baseFontSize(ui);
}

// The first required entry spelled like the word, or -1.
int firstEntryOf(const UI& ui, const std::string& word) {
  for (int j = 0; j < requiredCount(ui); ++j)
    if (entryWord(ui, j) == word) return j;
  return -1;
}

Color colourOf(const UI& ui, const std::string& word) {
  const int entry = firstEntryOf(ui, word);
  const bool done = entry >= 0 ? entryComplete(ui, entry) : allFound(ui);
  return done ? kBlack : kGrey;
}

// A word that the object pass draws in place of the sentence is left out here meanwhile.
bool drawnInPlace(const UI& ui, const std::string& word) {
  if (ui.reading.elapsedTimer >= 1) return false;
  for (int j = 0; j < requiredCount(ui); ++j)
    if (entryWord(ui, j) == word && isSentenceWordEntry(ui, j)) return true;
  return false;
}

// Remembers where column i was laid out, and gives the same place to the next required entry of
// that word still without one, so a word said twice fills its two entries in turn.
void recordWord(UI& ui, int column, const Rect& laidOut) {
  ui.reading.wordRectarray[static_cast<std::size_t>(column)] = {laidOut.x, ui.reading.phraseYpos, laidOut.width, laidOut.height};
  const std::string word = strippedWord(ui.book.gamescene_text[sceneOf(ui)][static_cast<std::size_t>(column)]);
  for (int j = 0; j < requiredCount(ui); ++j) {
    const auto& row = ui.book.gamescene_points[sceneOf(ui)][static_cast<std::size_t>(j)];
    if (row[0] != word || row[1] != "0") continue;
    ui.book.placeEntry(static_cast<int>(sceneOf(ui)), j,
                       {std::to_string(std::lround(laidOut.x)), content::sentenceRowY(ui.reading.phraseYpos),
                        std::to_string(std::lround(laidOut.width)), std::to_string(std::lround(laidOut.height))});
    return;
  }
}

// A word said again opens its own entry (the book's second sayings).
int entryForTap(const UI& ui, int column, int first) {
  for (const content::SecondSaying& s : content::kSecondSayings)
    if (s.scene == ui.shell.currentGameNo && s.column == column) return s.entry;
  return first;
}

void tapWord(UI& ui, int column) {
  if (!menuClosed(ui)) return;
  const std::string word = strippedWord(ui.book.gamescene_text[sceneOf(ui)][static_cast<std::size_t>(column)]);
  ui.words(word);
  restartIdleClock(ui);
  ui.reading.spellingTextcoord = column;
  const int first = firstEntryOf(ui, word);
  if (first < 0) return;
  const int entry = entryForTap(ui, column, first);
  if (entry >= requiredCount(ui) || entryComplete(ui, entry)) return;
  // The activity opens the entry in topGraphic, as for a picture tapped.
  ui.reading.topGraphic = entry;
  ui.reading.button_lock = true;
  ui.platform.routines.start(ui.delayObjectSelect());
}

void drawWords(UI& ui, gui::Style& style) {
  gui::Gui& g = ui.platform.gui;
  const auto& sentence = ui.book.gamescene_text[sceneOf(ui)];
  for (int i = 0; i < 7; ++i) {
    const auto& row = ui.reading.wordRectarray[static_cast<std::size_t>(i)];
    if (row[0] == 0) continue;
    const std::string& text = sentence[static_cast<std::size_t>(i)];
    const std::string word = strippedWord(text);
    style.fontSize = fontSizeOf(ui, i);
    style.normal.textColor = colourOf(ui, word);
    // Keyed by column: a word shows up in the sentence once its spelled twin leaves the page.
    if (g.button(gui::Key("sentenceWord", i), {row[0], row[1], row[2], row[3]}, drawnInPlace(ui, word) ? "" : text, style) &&
        !ui.reading.button_lock)
      tapWord(ui, i);
  }
}

}  // namespace

// Centred across the canvas with a gap before every word, at the words' own size; once per
// scene entry (the strip's rectangles start at zero).
void layOutSentence(UI& ui) {
  if (ui.reading.wordRectarray[0][0] != 0) return;
  gui::Style style = ui.shell.skin.style(content::scenePage::kSentenceWordStyle);
  style.fontSize = baseFontSize(ui);
  const auto& sentence = ui.book.gamescene_text[sceneOf(ui)];
  std::vector<gui::Gui::RowItem> row{gui::Gui::RowItem::flexible()};
  std::vector<int> columns;
  for (int i = 0; i < 7; ++i) {
    const std::string& text = sentence[static_cast<std::size_t>(i)];
    if (text.empty()) continue;
    row.push_back(gui::Gui::RowItem::space(kWordGap));
    row.push_back(gui::Gui::RowItem::control(style, text));
    columns.push_back(i);
  }
  row.push_back(gui::Gui::RowItem::flexible());
  const std::vector<Rect> laidOut = ui.platform.gui.layOutRow({static_cast<float>(ui.shell.AppWidth), kStripHeight}, row);
  for (std::size_t k = 0; k < columns.size() && k < laidOut.size(); ++k) recordWord(ui, columns[k], laidOut[k]);
}

// The sentence's size and colours are worked out for each word here, on a copy of the style, so
// drawing leaves the style sheet as it is.
void drawSentence(UI& ui) {
  gui::Style style = ui.shell.skin.style(content::scenePage::kSentenceWordStyle);
  drawWords(ui, style);
}

}  // namespace lumora::reading
