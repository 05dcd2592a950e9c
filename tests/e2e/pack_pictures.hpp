// The content pack's pictures as the files hold them, for a script that has to touch a drawn
// picture where it is opaque: the opacity of each pixel, read with SDL2_image from the PNG that
// a resource path names (letter case ignored, as the app's own look-up does).
//
//   PackPictures pictures(pack);
//   const auto at = pictures.opaquePoint(drawnPicture, [&](double x, double y) { return free(x, y); });
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::e2e {

class PackPictures {
 public:
  explicit PackPictures(std::filesystem::path pack) : m_pack(std::move(pack)) {}

  // Opacity 0..255 of the drawn picture (an item of state's _gui pictures) at screen pixel
  // (x, y): 0 outside the picture or when its file cannot be read.
  int alphaAt(const nlohmann::json& drawn, double x, double y);

  // A screen point well inside an opaque part of the drawn picture (its neighbours opaque too,
  // so rounding cannot slip onto a transparent pixel), inside what shows of it, that `usable`
  // accepts; the one nearest the middle of the opaque part. None when there is no such point.
  std::optional<std::pair<double, double>> opaquePoint(const nlohmann::json& drawn,
                                                       const std::function<bool(double, double)>& usable);

 private:
  struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> alpha;  // row by row from the top
    int at(int u, int v) const {
      return u < 0 || v < 0 || u >= width || v >= height ? 0 : alpha[static_cast<std::size_t>(v * width + u)];
    }
  };
  const Picture& picture(const std::string& resource);
  std::optional<std::filesystem::path> fileOf(const std::string& resource) const;

  std::filesystem::path m_pack;
  std::map<std::string, Picture> m_pictures;
};

}  // namespace lumora::e2e
