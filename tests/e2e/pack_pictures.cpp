/*
 * Finds a pack's picture files, keeps their alpha channels, and uses them to tell where a drawn
 * picture is opaque on the screen. A resource name becomes a file path, the file is decoded once,
 * and later questions about that name are answered from m_pictures. Both screen queries take a
 * drawn item as JSON and scale between its "screen" box and the picture's own pixels, one in each
 * direction. A picture of width 0 stands for one that could not be loaded, and both queries check
 * for it before they divide or index.
 */
#include "tests/e2e/pack_pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "tests/e2e/drawn_items.hpp"

namespace lumora::e2e {

namespace {

namespace fs = std::filesystem;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The entry of `folder` named `name` in any letter case.
std::optional<fs::path> entryOf(const fs::path& folder, const std::string& name) {
  // With an error code, a folder that can't be opened gives an empty range, so the result is
  // nullopt and not an exception.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
  return std::nullopt;
}

// A pixel whose square of neighbours within `reach` is opaque too.
template <class Picture>
bool solid(const Picture& p, int u, int v, int reach) {
  for (int dv = -reach; dv <= reach; ++dv)
    for (int du = -reach; du <= reach; ++du)
      if (p.at(u + du, v + dv) == 0) return false;
  return true;
}

}  // namespace

// Walks the name one part at a time, matching each against the disk: "UI/keyboard/key_at" looks
// for UI, then keyboard, then key_at.png.
std::optional<fs::path> PackPictures::fileOf(const std::string& resource) const {
  fs::path at = m_pack;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = resource.find('/', start);
    const std::string part = resource.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (slash == std::string::npos) return entryOf(at, part + ".png");
    const auto folder = entryOf(at, part);
    if (!folder) return std::nullopt;
    at = *folder;
    start = slash + 1;
  }
}

const PackPictures::Picture& PackPictures::picture(const std::string& resource) {
  const auto known = m_pictures.find(resource);
  if (known != m_pictures.end()) return known->second;
  // The entry is made before loading, so a failure is remembered as an empty picture and not tried
  // again.
  Picture& p = m_pictures[resource];
  const auto file = fileOf(resource);
  SDL_Surface* loaded = file ? IMG_Load(file->c_str()) : nullptr;
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) return p;
  p.width = rgba->w;
  p.height = rgba->h;
  p.alpha.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
  for (int v = 0; v < p.height; ++v) {
    // Rows may be padded, so they are stepped by pitch in bytes; RGBA32 puts alpha in the fourth
    // byte.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + v * rgba->pitch;
    for (int u = 0; u < p.width; ++u) p.alpha[static_cast<std::size_t>(v * p.width + u)] = row[u * 4 + 3];
  }
  SDL_FreeSurface(rgba);
  return p;
}

int PackPictures::alphaAt(const nlohmann::json& drawn, double x, double y) {
  const Picture& p = picture(drawn["path"].get<std::string>());
  const DrawnBox screen(drawn["screen"]);
  if (p.width == 0 || !screen.contains(x, y)) return 0;
  // A 200-pixel-wide picture drawn 50 wide at x = 100 maps x = 110 to column 40.
  return p.at(static_cast<int>((x - screen.x) * p.width / screen.width),
              static_cast<int>((y - screen.y) * p.height / screen.height));
}

std::optional<std::pair<double, double>> PackPictures::opaquePoint(const nlohmann::json& drawn,
                                                                   const std::function<bool(double, double)>& usable) {
  const Picture& p = picture(drawn["path"].get<std::string>());
  const DrawnBox screen(drawn["screen"]), visible(drawn["visible"]);
  if (p.width == 0 || screen.width <= 0 || screen.height <= 0) return std::nullopt;
  // A coarse grid is plenty: the pictures are hundreds of pixels across.
  const int step = std::max(1, std::min(p.width, p.height) / 100), reach = 2;
  std::vector<std::pair<int, int>> opaque;
  double meanU = 0, meanV = 0;
  for (int v = 0; v < p.height; v += step)
    for (int u = 0; u < p.width; u += step)
      if (solid(p, u, v, reach)) {
        opaque.emplace_back(u, v);
        meanU += u;
        meanV += v;
      }
  if (opaque.empty()) return std::nullopt;
  meanU /= static_cast<double>(opaque.size());
  meanV /= static_cast<double>(opaque.size());
  // Nearest to the mean comes first; the mean itself may fall in a hole, as in a ring.
  std::sort(opaque.begin(), opaque.end(), [&](const auto& a, const auto& b) {
    const auto distance = [&](const std::pair<int, int>& q) {
      return (q.first - meanU) * (q.first - meanU) + (q.second - meanV) * (q.second - meanV);
    };
    return distance(a) < distance(b);
  });
  for (const auto& [u, v] : opaque) {
    // The half aims at the pixel's centre, so alphaAt's truncation leads back to the same pixel.
    const double x = screen.x + (u + 0.5) * screen.width / p.width, y = screen.y + (v + 0.5) * screen.height / p.height;
    if (visible.contains(x, y) && usable(x, y)) return std::pair{x, y};
  }
  return std::nullopt;
}

}  // namespace lumora::e2e
