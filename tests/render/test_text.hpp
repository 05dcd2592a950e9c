// A text rasterizer over SDL2_ttf with the system's Andika font, standing in for the app's font
// engine in renderer tests and benchmarks.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

#include "platform/render/texture_cache.hpp"

namespace lumora::testing {

inline const char* kTestFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

class TestText {
 public:
  TestText() { TTF_Init(); }
  ~TestText() {
    for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
  }
  render::TextRasterizer rasterizer() {
    return [this](const std::string&, int pixelSize, const std::string& text) -> SDL_Surface* {
      TTF_Font*& font = m_fonts[pixelSize];
      if (!font) font = TTF_OpenFont(kTestFont, pixelSize);
      if (!font) return nullptr;
      ++rasterised;
      return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    };
  }
  int rasterised = 0;

 private:
  std::map<int, TTF_Font*> m_fonts;
};

}  // namespace lumora::testing
