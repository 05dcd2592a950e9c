#include "media_resources.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>

#include "platform/file_read.hpp"

#include "mixer.hpp"

namespace lumora::media {

namespace {

std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> serial{1};
  return serial.fetch_add(1);
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Pack pictures are PNG files. Their size is read from the header (the IHDR chunk always comes
// first) before anything is decoded, since decoding allocates 4 bytes a pixel: "" when the
// picture may be decoded, else why not.
std::string pictureProblem(const std::filesystem::path& file) {
  constexpr std::size_t kHeaderBytes = 24;  // signature, IHDR length and type, width, height
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  std::string head;
  const ReadResult read = readFileCapped(file, kHeaderBytes, head);
  if (read.status != ReadStatus::Read && read.status != ReadStatus::TooLarge) return read.reason;
  if (head.size() < kHeaderBytes || head.compare(0, 8, kSignature) != 0 || head.compare(12, 4, "IHDR") != 0)
    return "is not a PNG picture";
  const std::uint32_t width = bigEndian(head, 16), height = bigEndian(head, 20);
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over the " +
           std::to_string(kMaxPictureSide) + " a side a picture may have";
  return {};
}

SDL_Surface* loadRgba(const std::filesystem::path& file) {
  SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!source) return nullptr;
  SDL_Surface* decoded = IMG_LoadPNG_RW(source);
  SDL_RWclose(source);
  if (!decoded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  return rgba;
}

}  // namespace

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// ---- SurfaceTexture ----

SurfaceTexture::SurfaceTexture(std::string path, SDL_Surface* rgba, std::uint64_t serial)
    : m_path(std::move(path)), m_surface(rgba), m_serial(serial) {
  if (!m_surface) return;
  m_opaque = true;
  for (int y = 0; y < m_surface->h && m_opaque; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    for (int x = 0; x < m_surface->w; ++x)
      if (row[x * 4 + 3] != 255) {
        m_opaque = false;
        break;
      }
  }
}

SurfaceTexture::~SurfaceTexture() { SDL_FreeSurface(m_surface); }

int SurfaceTexture::width() const { return m_surface->w; }
int SurfaceTexture::height() const { return m_surface->h; }

float SurfaceTexture::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
  return row[x * 4 + 3] / 255.0f;
}

// ---- MixClip ----

MixClip::MixClip(std::string path, Mix_Chunk* chunk, double seconds)
    : m_path(std::move(path)), m_chunk(chunk), m_seconds(seconds) {}

MixClip::~MixClip() { Mix_FreeChunk(m_chunk); }

// ---- MediaResources ----

MediaResources::MediaResources(std::filesystem::path assetsRoot, bool verbose)
    : m_root(std::move(assetsRoot)), m_verbose(verbose) {
  std::error_code error;
  const auto options = std::filesystem::directory_options::follow_directory_symlink |
                       std::filesystem::directory_options::skip_permission_denied;
  for (std::filesystem::recursive_directory_iterator it(m_root, options, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string key = lowerCase(it->path().lexically_relative(m_root).generic_string());
    // Two files that differ only in letter case: the first one found wins, the same on every run
    // of the same pack.
    if (!m_index.emplace(key, it->path()).second && m_verbose)
      SDL_Log("resources: %s is there in two letter cases; using one", key.c_str());
  }
  if (error) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: cannot read %s: %s", m_root.string().c_str(),
                         error.message().c_str());

  SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (blank) SDL_FillRect(blank, nullptr, 0);
  m_blank = std::make_unique<SurfaceTexture>("", blank, nextSerial());
}

MediaResources::~MediaResources() = default;

const std::filesystem::path* MediaResources::find(const std::string& packPath) const {
  const auto it = m_index.find(lowerCase(packPath));
  return it == m_index.end() ? nullptr : &it->second;
}

void MediaResources::recordMissing(const std::string& path, const char* extension) {
  if (!m_missingSeen.insert(path).second) return;
  m_missing.push_back(path);
  if (m_verbose) SDL_Log("resources: missing %s%s", path.c_str(), extension);
}

void MediaResources::reportMissing(const std::filesystem::path& file) {
  const std::filesystem::path inPack = file.lexically_relative(m_root);
  const bool inside = file.is_absolute() && !inPack.empty() && *inPack.begin() != "..";
  recordMissing(inside ? inPack.string() : file.string(), "");
}

template <class T, class LoadFn>
const T* MediaResources::lookUp(Cache<T>& cache, const std::string& path, const char* extension, LoadFn load) {
  if (const auto asked = cache.byRequest.find(path); asked != cache.byRequest.end()) {
    if (!asked->second) return nullptr;
    asked->second->usedIn = m_epoch;
    return asked->second->item.get();
  }
  const std::string key = lowerCase(path + extension);
  auto loaded = cache.byFile.find(key);
  if (loaded == cache.byFile.end()) {
    const auto file = m_index.find(key);
    std::unique_ptr<T> item = file == m_index.end() ? nullptr : load(path, file->second);
    if (!item) {
      recordMissing(path, extension);
      cache.byRequest.emplace(path, nullptr);
      return nullptr;
    }
    loaded = cache.byFile.emplace(key, Loaded<T>{std::move(item), 0}).first;
  }
  loaded->second.usedIn = m_epoch;
  cache.byRequest.emplace(path, &loaded->second);
  return loaded->second.item.get();
}

const Texture* MediaResources::texture(const std::string& path) {
  return lookUp(m_textures, path, ".png", [this](const std::string& asked, const std::filesystem::path& file) {
    if (const std::string problem = pictureProblem(file); !problem.empty()) {
      SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: %s %s: not loaded", file.string().c_str(), problem.c_str());
      return std::unique_ptr<SurfaceTexture>();
    }
    SDL_Surface* rgba = loadRgba(file);
    if (!rgba) {
      if (m_verbose) SDL_Log("resources: cannot decode %s: %s", file.string().c_str(), IMG_GetError());
      return std::unique_ptr<SurfaceTexture>();
    }
    return std::make_unique<SurfaceTexture>(asked, rgba, nextSerial());
  });
}

const AudioClip* MediaResources::clip(const std::string& path) {
  return lookUp(m_clips, path, ".ogg", [this](const std::string& asked, const std::filesystem::path& file) {
    // Clips decode into the device's format; without a device yet, a silent one serves.
    if (!openMixer(true)) return std::unique_ptr<MixClip>();
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    const auto format = mixerFormat();
    if (!chunk || !format) {
      if (m_verbose) SDL_Log("resources: cannot decode %s: %s", file.string().c_str(), Mix_GetError());
      if (chunk) Mix_FreeChunk(chunk);
      return std::unique_ptr<MixClip>();
    }
    return std::make_unique<MixClip>(asked, chunk, format->secondsForBytes(chunk->alen));
  });
}

const Texture* MediaResources::blankTexture() { return m_blank.get(); }

bool MediaResources::readText(const std::string& fileName, std::string& out) {
  const std::filesystem::path* file = find(fileName);
  if (!file) return false;
  const ReadResult read = readFileCapped(*file, kMaxPackTextBytes, out);
  if (!read.ok()) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: %s %s", file->c_str(), read.reason.c_str());
  return read.ok();
}

template <class T>
void MediaResources::releaseFrom(Cache<T>& cache, const HeldResources& held) {
  std::erase_if(cache.byRequest, [&](const auto& asked) {
    const Loaded<T>* loaded = asked.second;
    return loaded && loaded->usedIn != m_epoch && !held.holds(loaded->item.get());
  });
  std::erase_if(cache.byFile, [&](const auto& entry) {
    return entry.second.usedIn != m_epoch && !held.holds(entry.second.item.get());
  });
}

void MediaResources::releaseUnused() {
  HeldResources held;
  for (const auto& holder : m_holders) holder(held);
  releaseFrom(m_textures, held);
  releaseFrom(m_clips, held);
  ++m_epoch;
}

void holdSceneObjects(MediaResources& resources, const SceneObjects& scene) {
  resources.addHolder([&scene](HeldResources& held) {
    for (const auto& object : scene.all()) {
      held.hold(object->mainTexture);
      for (const AudioChannel* channel : object->audioChannels)
        if (channel) held.hold(channel->clip());
    }
  });
}

}  // namespace lumora::media
