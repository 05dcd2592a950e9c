// The pack's font engine as the renderer's text rasterizer: white text at the on-screen pixel
// size, tinted when drawn.
#pragma once

#include "platform/ttf/font_engine.hpp"
#include "texture_cache.hpp"

namespace lumora::render {

inline TextRasterizer fontEngineRasterizer(ttf::FontEngine& engine) {
  return [&engine](const std::string& font, int pixelSize, const std::string& text) {
    return engine.renderText(font, static_cast<float>(pixelSize), text, Color{1, 1, 1, 1});
  };
}

}  // namespace lumora::render
