// Opening a found word's spelling activity: the delayed start, the spelling picture (or the text
// strip of a sentence word) with the key rectangles of its jump in, the distractor letters and
// the deal of the tiles' homes over the free cells of the screen.
#include <algorithm>
#include <cctype>
#include <numeric>

#include "content/interface_catalogue.hpp"
#include "content/scene_art.hpp"
#include "spelling/spelling_words.hpp"

namespace lumora {

namespace {

// The tile cells: a grid of 290-unit cells 292 units apart, 10 units in from the top left.
constexpr float kCellPitch = 292, kCellSize = 290, kCellInset = 10;
// A tile's home lies up to this far (exclusive) right of and below its cell's corner.
constexpr int kJitter = 40;
// The text strip of a sentence word keeps this far from the canvas's sides.
constexpr float kTextStripMargin = 40;

// The sentence with every cell that is the word replaced by one "_ " per letter.
std::string sentenceWithGaps(const UI& ui, const std::string& word) {
  std::string text;
  for (const std::string& cell : ui.book.gamescene_text[content::sceneIndex(ui.shell.currentGameNo)]) {
    if (content::strippedWord(cell) == word)
      for (std::size_t k = 0; k < word.size(); ++k) text += "_ ";
    else
      text += cell;
    text += " ";
  }
  return text;
}

}  // namespace

Routine UI::delayObjectSelect() {
  const int visit = reading.pageVisit;
  co_await wait(0.7);
  // A pick whose page was left or started afresh meanwhile names an entry of a page that is gone
  // (another word, or one the new page has not laid out yet); one whose word opened with an
  // earlier tap would open the entry in topGraphic over it: then nothing opens.
  if (!pickStillOnItsPage(visit)) co_return;
  Sound_Effects("jumpToSpelling");
  // The entry the child picked last, even if a second tap came while this one waited.
  selectActivityObject(takePickedEntry());
  spelling.gamescene_activity = true;
}

void UI::selectActivityObject(int j) {
  if (j < 0 || j >= static_cast<int>(book.gamescene_points[0].size())) return;
  const int scene = shell.currentGameNo;
  const float now = lumora::now(*this);
  spelling.gamescene_activity = true;
  spelling.gamescene_activity_no = j;
  const std::string word = lumora::entryWord(*this, j);
  int n = static_cast<int>(word.size());
  spelling.blueboxString.clear();
  if (shell.level_selection == 4) {
    random3Text(word);
    n += 3;
  }
  spelling.blueboxText = word + spelling.blueboxString;
  noteWordOpened(word);

  stopHints();
  spelling.jumpIn = true;
  spelling.jumpInMid = false;
  spelling.startTime = now;

  // Sentence words have no picture; asking for one would only list it as missing.
  const bool sentenceWord = lumora::isSentenceWordEntry(*this, j);
  const std::string path = "UI/scenes/" + book.thumbnail_array[static_cast<std::size_t>(scene)] + "/" + word + "-bw-spelling";
  const Texture* picture = sentenceWord ? nullptr : platform.resources.texture(path);
  const float tw = picture ? static_cast<float>(picture->width()) : 1;
  const float th = picture ? static_cast<float>(picture->height()) : 1;
  spelling.spellingTexture = picture ? path : "";

  const content::SpellingPicturePlace place = content::spellingPicturePlace(scene, j, tw > th);
  const float s = place.height / th;
  Rect P{static_cast<float>(shell.AppWidth) / 2 - s * tw / 2, place.top, s * tw, s * th};
  Rect S = lumora::entryRect(*this, j);

  spelling.ObjectHolderText = "";
  if (sentenceWord) {
    gui::Style holder = shell.skin.style(content::spelling::kPictureStyle);
    const bool smaller = !shell.deviceType && content::smallerTabletCaption(scene);
    holder.fontSize = static_cast<float>(smaller ? reading.sentenceFontsize : reading.sentenceFontsize + 25);
    if (shell.level_selection == 3) {
      holder.fontSize = static_cast<float>(reading.sentenceFontsize + 130);
      spelling.ObjectHolderText = word;
    } else if (shell.level_selection == 4) {
      spelling.ObjectHolderText = sentenceWithGaps(*this, word);
    }
    // A long sentence is drawn smaller rather than cut at the screen's edges.
    holder.fontSize =
        platform.gui.fittingFontSize(holder, spelling.ObjectHolderText, static_cast<float>(shell.AppWidth) - 2 * kTextStripMargin);
    shell.setFontSize(content::spelling::kPictureStyle, holder.fontSize);
  }

  if (tw == 1) {
    // Text mode: the band is narrowed to the text by the next frame tick.
    spelling.textSpellingPos = {0, 300, static_cast<float>(shell.AppWidth), 183};
    spelling.TextLRect = true;
    P = {static_cast<float>(shell.AppWidth / 2 - 750), 300, 1500, 200};
    S = spelling::sentenceWordRect(*this);
  } else {
    spelling.textSpellingPos = P;
    spelling.TextLRect = false;
  }
  spelling.startMarker = spelling::asMarker(S);
  spelling.spelling_pos = P;

  // The previous word's last pulse does not linger; the next frame tick places the wells.
  spelling.shareOffset = 0;
  spelling.drawLayout = false;
  bluebox(n);

  spelling.endMarker = spelling::asMarker(P);
  spelling.middleMarker = {(S.x + P.x) / 2, P.y - P.width / 3, S.width + 100, S.height + 100};
}

void UI::random3Text(const std::string& word) {
  spelling.blueboxString.clear();
  std::vector<char> letters;
  for (char c = 'a'; c <= 'z'; ++c) letters.push_back(c);
  // A name's capital sounds as its small letter: neither may be a distractor, or "Sam" could get an
  // "s" tile that sounds right and is refused.
  for (char c : word) {
    const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto it = std::find(letters.begin(), letters.end(), small); it != letters.end()) letters.erase(it);
  }
  for (int i = 0; i < 3 && !letters.empty(); ++i) {
    const auto k = static_cast<std::size_t>(platform.random.range(0, static_cast<int>(letters.size())));
    spelling.blueboxString += letters[k];
    letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void UI::bluebox(int n) {
  n = std::clamp(n, 0, static_cast<int>(spelling.bluebox_array.size()));
  // The bottom row beside the wells: with m = 5 cells 1, 5 and 6 stay free, with m = 6 only cell 6.
  const int m = n % 3 == 0 ? 5 : 6;
  std::vector<std::array<float, 2>> free, covered;
  for (int i = 0; i < shell.AppWidth / 290; ++i) {
    for (int row = 0; row < shell.AppHeight / 290; ++row) {
      const Rect cell{kCellPitch * static_cast<float>(i) + kCellInset, kCellPitch * static_cast<float>(row) + kCellInset,
                      kCellSize, kCellSize};
      const bool underControls = row == 0 && (i == 0 || i == 1 || i == 6);
      const bool besideWells = row == 4 && !(i != 0 && (i >= m || i <= 6 - m));
      if (underControls || besideWells) continue;
      (cell.overlaps(spelling.textSpellingPos) ? covered : free).push_back({cell.x, cell.y});
    }
  }

  spelling.TILES = free;
  std::vector<int> order(free.size());
  std::iota(order.begin(), order.end(), 0);
  RandomizerArray(order);
  // Too few free cells (a picture too wide for this many tiles): the rest lie over the picture.
  if (static_cast<int>(free.size()) < n) {
    std::vector<int> more(covered.size());
    std::iota(more.begin(), more.end(), static_cast<int>(free.size()));
    RandomizerArray(more);
    order.insert(order.end(), more.begin(), more.end());
    spelling.TILES.insert(spelling.TILES.end(), covered.begin(), covered.end());
  }

  for (int k = 0; k < n; ++k) {
    std::array<float, 2> cell{0, 0};
    if (!order.empty()) cell = spelling.TILES[static_cast<std::size_t>(order[static_cast<std::size_t>(k) % order.size()])];
    const auto tile = static_cast<std::size_t>(k);
    spelling.bluebox_array[tile] = {cell[0] + static_cast<float>(platform.random.range(0, kJitter)),
                           cell[1] + static_cast<float>(platform.random.range(0, kJitter))};
    spelling.dummybox_array[tile] = spelling.bluebox_array[tile];
    if (k <= 3) spelling.answerbox_array[tile][2] = 0;
  }
}

// Every element leaves its place: j is drawn from [0, i), never i itself.
void UI::RandomizerArray(std::vector<int>& values) {
  for (std::size_t i = values.size(); i-- > 1;) {
    const auto j = static_cast<std::size_t>(platform.random.range(0, static_cast<int>(i)));
    std::swap(values[i], values[j]);
  }
}

}  // namespace lumora
