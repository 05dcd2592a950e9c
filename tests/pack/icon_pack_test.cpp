// The program's icon as the pack holds it for the desktop's icon theme and the window: a square
// picture at each size, see-through around its rounded tile and solid inside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/app_icon.hpp"
#include "platform/media/picture_decoder.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = LUMORA_ASSETS_DIR;

TEST(AppIcon, EverySizeIsASquareTileWithClearCorners) {
  if (!fs::exists(kAssets / "skin.json")) GTEST_SKIP() << "no content pack at " << kAssets;
  for (const int size : lumora::content::kIconSizes) {
    SCOPED_TRACE(size);
    lumora::media::DecodedPicture icon = lumora::media::decodePicture(kAssets / lumora::content::iconFile(size));
    ASSERT_EQ(icon.width, size) << icon.problem;
    ASSERT_EQ(icon.height, size);
    ASSERT_FALSE(icon.opaque);
    const auto alpha = [&](int x, int y) { return icon.alpha[static_cast<std::size_t>(y * size + x)]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(size - 1, 0), 0);
    EXPECT_EQ(alpha(size / 2, size / 2), 255);
    EXPECT_EQ(alpha(size / 4, size / 2), 255);
    SDL_FreeSurface(icon.rgba);
  }
}

}  // namespace
