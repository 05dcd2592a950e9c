/*
 * Loads font files once, measures text with them and draws it into surfaces. Every call reaches
 * its font through file(), which keeps one entry per pack path, failed ones included, so a bad
 * font is not read again. Measuring uses the entry's reference face and a cache of widths; drawing
 * goes through sized(), which keeps a limited set of faces at real pixel sizes. All faces read
 * from the bytes held in their entry, so those bytes must stay in place until the faces are
 * closed.
 */
#include "font_engine.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/file_read.hpp"

namespace lumora::ttf {

namespace {

// Pack paths name files inside the assets folder; anything that could step outside it is refused.
bool insidePack(const std::string& path) {
  // An absolute path is refused here; the loop then compares each part between slashes or
  // backslashes with "..". "Fonts/../x" is refused, while "a..b" passes because the whole part
  // must match.
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// Counts characters in UTF-8 by skipping continuation bytes (10xxxxxx): "é" is C3 A9 and counts as
// 1.
std::size_t codepoints(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Clamps before scaling so the result fits a byte: 0.5 gives 127.5, rounded to 128, and 1.7 gives
// 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Counted over all fonts together, not per font.
constexpr std::size_t kWidthCacheLimit = 8192;
// Far above any face a book uses; a font file is read whole into memory.
constexpr std::size_t kMaxFontBytes = 64u << 20;
constexpr int kMaxPixels = 4096;
// A line of text is drawn at most this large: far past any screen, where a long string at a huge
// size would otherwise be rasterised whole (gigabytes, seconds) to be refused by the renderer.
constexpr int kMaxTextSide = 8192;
// The side limit alone would allow 8192 x 8192, four times this area. 8192 x 2048 is exactly at
// the limit and still drawn.
constexpr long kMaxTextPixels = 16L << 20;

}  // namespace

FontEngine::FontEngine(std::string assetsFolder) : m_assets(std::move(assetsFolder)) {
  // A failed start is logged and the object stays usable: fonts then fail to open and measuring
  // falls back to estimates.
  if (TTF_Init() != 0) std::fprintf(stderr, "ttf: cannot start the font engine: %s\n", TTF_GetError());
}

FontEngine::~FontEngine() {
  // Faces are closed before TTF_Quit, and before the members holding their bytes are destroyed.
  for (auto& [key, sized] : m_sized) TTF_CloseFont(sized.face);
  for (auto& [name, f] : m_files)
    if (f.reference) TTF_CloseFont(f.reference);
  TTF_Quit();
}

_TTF_Font* FontEngine::open(FontFile& f, int pixels) {
  // SDL does not copy this memory, so f.bytes must not be resized while a face is open.
  // kMaxFontBytes keeps the size within an int.
  SDL_RWops* memory = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
  // The 1 hands the stream to SDL_ttf, which closes it along with the font.
  return memory ? TTF_OpenFontRW(memory, 1, pixels) : nullptr;
}

FontEngine::FontFile* FontEngine::file(const std::string& font) {
  // Repeated calls for one font skip the map search. The pointer stays valid because std::map does
  // not move its entries and none are erased.
  if (m_lastFile && font == m_lastFont) return m_lastFile->failed ? nullptr : m_lastFile;
  auto [it, added] = m_files.try_emplace(font);
  FontFile& f = it->second;
  if (added) {
    const std::string path = m_assets + "/" + font;
    std::string bytes;
    // A refused path is logged but calls neither callback; a missing file and an unreadable one
    // each have their own.
    if (!insidePack(font)) {
      std::fprintf(stderr, "ttf: font path \"%s\" leaves the pack; not opened\n", font.c_str());
    } else if (const ReadResult read = readFileCapped(path, kMaxFontBytes, bytes); !read.ok()) {
      std::fprintf(stderr, "ttf: font %s %s\n", path.c_str(), read.reason.c_str());
      if (read.status == ReadStatus::Missing && onMissingFile) onMissingFile(font);
      if (read.status != ReadStatus::Missing && onDamagedFile) onDamagedFile(font, read.reason);
    } else {
      f.bytes.assign(bytes.begin(), bytes.end());
      f.reference = open(f, kReferenceSize);
      if (!f.reference) {
        const std::string problem = TTF_GetError();
        std::fprintf(stderr, "ttf: cannot open font %s: %s\n", path.c_str(), problem.c_str());
        if (onDamagedFile) onDamagedFile(font, problem);
      }
    }
    // Refused, unread and unopened fonts all leave reference null, so this one test covers them.
    f.failed = f.reference == nullptr;
  }
  m_lastFont = font;
  m_lastFile = &f;
  return f.failed ? nullptr : &f;
}

bool FontEngine::available(const std::string& font) { return file(font) != nullptr; }

// A font that opened but whose glyphs cannot be read (a garbled file): said once, as the font's
// fault rather than the text's.
void FontEngine::unreadable(const std::string& font, FontFile& f) {
  // The flag belongs to the font, so many failing texts still give one line and one callback.
  if (f.damageSaid) return;
  f.damageSaid = true;
  const std::string problem = std::string("its glyphs cannot be read: ") + TTF_GetError();
  std::fprintf(stderr, "ttf: cannot read font %s/%s: %s\n", m_assets.c_str(), font.c_str(), problem.c_str());
  if (onDamagedFile) onDamagedFile(font, problem);
}

Vec2 FontEngine::measure(const std::string& font, float size, const std::string& text) {
  // A text 400 wide at the reference size of 128 measures 100 at size 32, since the scale is 0.25.
  const float scale = size / static_cast<float>(kReferenceSize);
  FontFile* f = file(font);
  // The estimate for "abc" at size 20 is 30 wide and 24 high.
  if (!f) return {0.5f * size * static_cast<float>(codepoints(text)), 1.2f * size};
  const float height = static_cast<float>(TTF_FontHeight(f->reference)) * scale;
  if (text.empty()) return {0, height};
  auto it = f->widths.find(text);
  if (it == f->widths.end()) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f->reference, text.c_str(), &w, &h) != 0) {
      // The zero width is cached like a real one, so the same text is not tried again until the
      // cache is cleared.
      w = 0;
      unreadable(font, *f);
    }
    // Drops every font's widths at once, which needs no record of age. It must come before the
    // insertion below, or the new entry would go too and leave the iterator dangling.
    if (m_widthCount >= kWidthCacheLimit) {
      for (auto& [name, other] : m_files) other.widths.clear();
      m_widthCount = 0;
    }
    it = f->widths.emplace(text, static_cast<float>(w)).first;
    ++m_widthCount;
  }
  return {it->second * scale, height};
}

float FontEngine::lineHeight(const std::string& font, float size) {
  FontFile* f = file(font);
  if (!f) return 1.2f * size;
  return static_cast<float>(TTF_FontHeight(f->reference)) * size / static_cast<float>(kReferenceSize);
}

// The returned face still belongs to the cache: a later call may close it, so callers use it at
// once and do not keep it.
_TTF_Font* FontEngine::sized(const std::string& font, int pixels) {
  FontFile* f = file(font);
  if (!f) return nullptr;
  const auto key = std::make_pair(font, pixels);
  if (auto it = m_sized.find(key); it != m_sized.end()) {
    it->second.lastUse = ++m_uses;
    return it->second.face;
  }
  if (m_sized.size() >= kSizedFaces) {
    // Each use stamps a face with a rising counter, so the smallest stamp marks the one unused for
    // longest.
    auto oldest = std::min_element(m_sized.begin(), m_sized.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    // The map holds a bare pointer, so the face must be closed before its entry is erased.
    TTF_CloseFont(oldest->second.face);
    m_sized.erase(oldest);
  }
  _TTF_Font* face = open(*f, pixels);
  // A failed open is not stored, so the next request for this size tries again.
  if (!face) return nullptr;
  m_sized[key] = {face, ++m_uses};
  return face;
}

SDL_Surface* FontEngine::renderText(const std::string& font, float pixelSize, const std::string& text, Color color) {
  if (text.empty()) return nullptr;
  // A face taller than any screen only costs memory: sizes are kept between 1 and kMaxPixels
  // (which also keeps a NaN or an overflowing size out of the integer conversion).
  if (!(pixelSize >= 1)) pixelSize = 1;
  // 17.6 becomes 18 and 5000 becomes 4096.
  const int pixels = static_cast<int>(std::lround(std::min(pixelSize, static_cast<float>(kMaxPixels))));
  _TTF_Font* face = sized(font, pixels);
  if (!face) return nullptr;
  int w = 0, h = 0;
  // Measured at the real size before drawing, so an oversized text is turned down before its
  // surface is allocated.
  if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) {
    // file() cannot return null here, because sized() has just found a face for the same font.
    unreadable(font, *file(font));
    return nullptr;
  }
  // The side tests run first, so the product is at most 8192 x 8192 and cannot overflow.
  if (w > kMaxTextSide || h > kMaxTextSide || static_cast<long>(w) * h > kMaxTextPixels) {
    std::fprintf(stderr, "ttf: text of %d x %d pixels is too large to draw\n", w, h);
    return nullptr;
  }
  const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text.c_str(), c);
  if (!rendered) {
    unreadable(font, *file(font));
    return nullptr;
  }
  // Callers are promised RGBA32, so the surface is converted and the first one freed whether or
  // not that works; a failed conversion returns nullptr.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  return rgba;
}

}  // namespace lumora::ttf
