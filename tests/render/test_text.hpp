// The pack's font engine over the system's Andika fonts, for renderer tests and benchmarks,
// counting how often text is rasterised.
#pragma once

#include <memory>
#include <string>

#include "platform/render/font_text.hpp"

namespace lumora::testing {

inline constexpr const char* kTestFontFolder = "/usr/share/fonts/truetype/andika";
inline constexpr const char* kTestFont = "Andika-Regular.ttf";

class TestText {
 public:
  render::TextRasterizer rasterizer() {
    return [this, inner = render::fontEngineRasterizer(engine)](const std::string& font, int pixelSize,
                                                                const std::string& text) {
      ++rasterised;
      return inner(font, pixelSize, text);
    };
  }
  ttf::FontEngine engine{kTestFontFolder};
  int rasterised = 0;
};

}  // namespace lumora::testing
