// Opening a found word's spelling activity: the delayed start, the spelling picture (or the text
// strip of a sentence word) with the key rectangles of its jump in, the distractor letters and
// the deal of the tiles' homes over the free cells of the screen.
#include <algorithm>
#include <numeric>

#include "content/interface_catalogue.hpp"
#include "spelling/spelling_words.hpp"

namespace lumora {

namespace {

// The tile cells: a grid of 290-unit cells 292 units apart, 10 units in from the top left.
constexpr float kCellPitch = 292, kCellSize = 290, kCellInset = 10;
// A tile's home lies up to this far (exclusive) right of and below its cell's corner.
constexpr int kJitter = 40;

// The sentence with every cell that is the word replaced by one "_ " per letter.
std::string sentenceWithGaps(const UI& ui, const std::string& word) {
  std::string text;
  for (const std::string& cell : ui.gamescene_text[static_cast<std::size_t>(ui.currentGameNo)]) {
    std::string bare;
    for (char c : cell)
      if (c != '\'' && c != ',' && c != ' ' && c != '.') bare += c;
    if (bare == word)
      for (std::size_t k = 0; k < word.size(); ++k) text += "_ ";
    else
      text += cell;
    text += " ";
  }
  return text;
}

}  // namespace

Routine UI::delayObjectSelect() {
  const int visit = pageVisit;
  co_await wait(0.7);
  // A pick whose page was left or started afresh meanwhile names an entry of a page that is gone
  // (another word, or one the new page has not laid out yet); one whose word opened with an
  // earlier tap would open the entry in topGraphic over it: then nothing opens.
  if (!pickStillOnItsPage(visit)) co_return;
  Sound_Effects("jumpToSpelling");
  // The entry the child picked last, even if a second tap came while this one waited.
  selectActivityObject(topGraphic);
  gamescene_activity = true;
  topGraphic = 0;
}

void UI::selectActivityObject(int j) {
  if (j < 0 || j >= static_cast<int>(gamescene_points[0].size())) return;
  const int scene = currentGameNo;
  const float now = spelling::now(*this);
  gamescene_activity = true;
  gamescene_activity_no = j;
  const std::string word = spelling::entryWord(*this, j);
  int n = static_cast<int>(word.size());
  blueboxString.clear();
  if (level_selection == 4) {
    random3Text(word);
    n += 3;
  }
  blueboxText = word + blueboxString;
  noteWordOpened(word);

  idle_elapsedTimer = 0;
  wiggleObject = 10;
  jumpIn = true;
  jumpInMid = false;
  startTime = now;

  // Sentence words have no picture; asking for one would only list it as missing.
  const bool sentenceWord = spelling::isSentenceWordEntry(*this, j);
  const std::string path = "UI/scenes/" + thumbnail_array[static_cast<std::size_t>(scene)] + "/" + word + "-bw-spelling";
  const Texture* picture = sentenceWord ? nullptr : platform.resources.texture(path);
  const float tw = picture ? static_cast<float>(picture->width()) : 1;
  const float th = picture ? static_cast<float>(picture->height()) : 1;
  spellingTexture = picture ? path : "";

  float height = 1000, top = 150;
  if (tw > th) {
    const bool wideFlat = scene == 4 && j == 0;
    height = wideFlat ? 500 : 700;
    top = wideFlat ? 350 : 300;
  }
  const float s = height / th;
  Rect P{static_cast<float>(AppWidth) / 2 - s * tw / 2, top, s * tw, s * th};
  Rect S = spelling::entryRect(*this, j);

  ObjectHolderText = "";
  if (sentenceWord) {
    gui::Style& holder = skin.style(content::spelling::kPictureStyle);
    const bool smallerScene = scene == 3 || scene == 4 || scene == 5 || scene == 7;
    holder.fontSize = static_cast<float>(!deviceType && smallerScene ? sentenceFontsize : sentenceFontsize + 25);
    if (level_selection == 3) {
      holder.fontSize = static_cast<float>(sentenceFontsize + 130);
      ObjectHolderText = word;
    } else if (level_selection == 4) {
      ObjectHolderText = sentenceWithGaps(*this, word);
    }
  }

  if (tw == 1) {
    // Text mode: the band is narrowed to the text once the GUI pass has laid it out.
    textSpellingPos = {0, 300, static_cast<float>(AppWidth), 183};
    TextLRect = true;
    P = {static_cast<float>(AppWidth / 2 - 750), 300, 1500, 200};
    S = spelling::sentenceWordRect(*this);
  } else {
    textSpellingPos = P;
    TextLRect = false;
  }
  startMarker = spelling::asMarker(S);
  spelling_pos = P;

  // A well of the previous word is never a drop target, nor does its last pulse linger; the
  // wells appear from the second frame.
  greyBoxnum = 0;
  shareOffset = 0;
  drawLayout = false;
  bluebox(n);

  endMarker = spelling::asMarker(P);
  middleMarker = {(S.x + P.x) / 2, P.y - P.width / 3, S.width + 100, S.height + 100};
  idle_startTimer = now;
}

void UI::random3Text(const std::string& word) {
  blueboxString.clear();
  std::vector<char> letters;
  for (char c = 'a'; c <= 'z'; ++c) letters.push_back(c);
  // Case-sensitive: the capital of a name removes nothing, so its small letter may be drawn.
  for (char c : word)
    if (auto it = std::find(letters.begin(), letters.end(), c); it != letters.end()) letters.erase(it);
  for (int i = 0; i < 3 && !letters.empty(); ++i) {
    const auto k = static_cast<std::size_t>(platform.random.range(0, static_cast<int>(letters.size())));
    blueboxString += letters[k];
    letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void UI::bluebox(int n) {
  n = std::clamp(n, 0, static_cast<int>(bluebox_array.size()));
  // The bottom row beside the wells: with m = 5 cells 1, 5 and 6 stay free, with m = 6 only cell 6.
  const int m = n % 3 == 0 ? 5 : 6;
  std::vector<std::array<float, 2>> free, covered;
  for (int i = 0; i < AppWidth / 290; ++i) {
    for (int row = 0; row < AppHeight / 290; ++row) {
      const Rect cell{kCellPitch * static_cast<float>(i) + kCellInset, kCellPitch * static_cast<float>(row) + kCellInset,
                      kCellSize, kCellSize};
      const bool underControls = row == 0 && (i == 0 || i == 1 || i == 6);
      const bool besideWells = row == 4 && !(i != 0 && (i >= m || i <= 6 - m));
      if (underControls || besideWells) continue;
      (cell.overlaps(textSpellingPos) ? covered : free).push_back({cell.x, cell.y});
    }
  }

  TILES = free;
  std::vector<int> order(free.size());
  std::iota(order.begin(), order.end(), 0);
  RandomizerArray(order);
  // Too few free cells (a picture too wide for this many tiles): the rest lie over the picture.
  if (static_cast<int>(free.size()) < n) {
    std::vector<int> more(covered.size());
    std::iota(more.begin(), more.end(), static_cast<int>(free.size()));
    RandomizerArray(more);
    order.insert(order.end(), more.begin(), more.end());
    TILES.insert(TILES.end(), covered.begin(), covered.end());
  }

  for (int k = 0; k < n; ++k) {
    std::array<float, 2> cell{0, 0};
    if (!order.empty()) cell = TILES[static_cast<std::size_t>(order[static_cast<std::size_t>(k) % order.size()])];
    const auto tile = static_cast<std::size_t>(k);
    bluebox_array[tile] = {cell[0] + static_cast<float>(platform.random.range(0, kJitter)),
                           cell[1] + static_cast<float>(platform.random.range(0, kJitter))};
    dummybox_array[tile] = bluebox_array[tile];
    if (k <= 3) answerbox_array[tile][2] = 0;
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
