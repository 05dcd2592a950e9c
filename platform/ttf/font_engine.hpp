// Fonts of the content pack, opened with SDL2_ttf: the GUI's text measure and the renderers'
// text rasteriser, so what the layout measures is what the screen shows.
//
// Fonts are named by pack path ("Fonts/Andika-Regular.ttf"), relative to the assets folder.
// Measuring uses one reference size per font and scales linearly, so layout in GUI units does
// not depend on the screen. Rasterising opens the font at the text's size on the screen (GUI
// size x canvas scale): text is never a scaled-up bitmap.
//
// Cache policy: each font file is read once and kept in memory; sized faces for rasterising are
// kept for the most recent sizes (a few dozen), older ones are closed. Rendered surfaces are not
// kept here: a renderer should keep its textures per (font, pixel size, text) for as long as the
// text is drawn, render in white and tint the texture, so a colour change costs no new surface.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "../geometry.hpp"
#include "../gui/gui.hpp"

struct SDL_Surface;
struct _TTF_Font;

namespace lumora::ttf {

class FontEngine final : public gui::TextMeasure {
 public:
  explicit FontEngine(std::string assetsFolder);
  ~FontEngine() override;
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // Width and height in GUI units of one line at `size` GUI units. A font that cannot be opened
  // gets an estimate (half the size per character), so layout stays usable, and one log line.
  Vec2 measure(const std::string& font, float size, const std::string& text) override;
  float lineHeight(const std::string& font, float size) override;
  void preload(const std::string& font) override { file(font); }

  // One line of text at `pixelSize` screen pixels (rounded to whole pixels), in an RGBA32
  // surface as tall as the line (lineHeight at that size) and as wide as the text. The caller
  // owns the surface (SDL_FreeSurface). nullptr for an empty text or a font that cannot be opened.
  SDL_Surface* renderText(const std::string& font, float pixelSize, const std::string& text, Color color);

  // True when the font file opens.
  bool available(const std::string& font);

  // Told the pack path of a font file that is not there, once, when it is first used.
  std::function<void(const std::string& font)> onMissingFile;
  // Told the pack path of a font file that is there but cannot be read, and why, once.
  std::function<void(const std::string& font, const std::string& problem)> onDamagedFile;

  static constexpr int kReferenceSize = 128;  // pixel size that measuring uses
  static constexpr std::size_t kSizedFaces = 32;

 private:
  struct FontFile {
    std::vector<unsigned char> bytes;  // the faces read from this memory; it outlives them
    _TTF_Font* reference = nullptr;
    bool failed = false;
    bool damageSaid = false;  // its text could not be measured: said once
    std::unordered_map<std::string, float> widths;  // text -> width at the reference size
  };
  struct SizedFace {
    _TTF_Font* face = nullptr;
    std::uint64_t lastUse = 0;
  };

  FontFile* file(const std::string& font);
  _TTF_Font* open(FontFile& file, int pixels);
  void unreadable(const std::string& font, FontFile& file);
  _TTF_Font* sized(const std::string& font, int pixels);

  std::string m_assets;
  std::map<std::string, FontFile> m_files;
  // The font asked for last, as most calls in a row ask for the same one.
  std::string m_lastFont;
  FontFile* m_lastFile = nullptr;
  std::map<std::pair<std::string, int>, SizedFace> m_sized;
  std::size_t m_widthCount = 0;  // in all fonts' width caches
  std::uint64_t m_uses = 0;
};

}  // namespace lumora::ttf
