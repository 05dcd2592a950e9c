/*
 * Finds the pack's files through an index built at construction, loads pictures, clips and music
 * when first asked for, and keeps them until a release or a trim. Requests go through lookUp,
 * which tries the request cache, then the file cache, then a loader, and stamps the item as used.
 * A loaded picture also queues the decoding of those the plan expects next, and loadPicture picks
 * these up when they are asked for. Release and trim spare whatever the registered holders name;
 * each goes by its own stamp, and trim also by a byte budget.
 */
#include "media_resources.hpp"

#include <SDL.h>

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>

#include "platform/file_read.hpp"

#include "mixer.hpp"
#include "mixer_library.hpp"

namespace lumora::media {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// ---- MixClip ----

MixClip::MixClip(std::string path, Mix_Chunk* chunk, double seconds)
    : m_path(std::move(path)), m_chunk(chunk), m_seconds(seconds) {}

MixClip::~MixClip() { mix().FreeChunk(m_chunk); }

// ---- StreamedClip ----

StreamedClip::StreamedClip(std::string path, Mix_Music* music, double seconds)
    : m_path(std::move(path)), m_music(music), m_seconds(seconds) {}

StreamedClip::~StreamedClip() { mix().FreeMusic(m_music); }

// ---- MediaResources ----

MediaResources::MediaResources(std::filesystem::path assetsRoot, bool verbose, PictureUse use)
    : m_root(std::move(assetsRoot)), m_verbose(verbose), m_use(use) {
  std::error_code error;
  const auto options = std::filesystem::directory_options::follow_directory_symlink |
                       std::filesystem::directory_options::skip_permission_denied;
  // The error-code overloads keep a failing walk from throwing: it stops, and the files indexed so
  // far stay usable.
  for (std::filesystem::recursive_directory_iterator it(m_root, options, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // Keys are pack-relative, lower-case and use forward slashes: UI/Star.png is filed as
    // ui/star.png. A lookup has to build its key the same way.
    const std::string key = lowerCase(it->path().lexically_relative(m_root).generic_string());
    // Two files that differ only in letter case: the first one found wins, the same on every run
    // of the same pack.
    if (!m_index.emplace(key, it->path()).second && m_verbose)
      SDL_Log("resources: %s is there in two letter cases; using one", key.c_str());
  }
  if (error) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: cannot read %s: %s", m_root.string().c_str(),
                         error.message().c_str());

  // One fully transparent pixel, kept outside the caches so that neither release nor trim can free
  // it.
  SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (blank) SDL_FillRect(blank, nullptr, 0);
  m_blank = std::make_unique<SurfaceTexture>("", blank);
}

MediaResources::~MediaResources() = default;

// Expects the extension in packPath, unlike texture, clip and music, which add their own.
const std::filesystem::path* MediaResources::find(const std::string& packPath) const {
  const auto it = m_index.find(lowerCase(packPath));
  return it == m_index.end() ? nullptr : &it->second;
}

// The set keeps repeats out, and the list keeps the order in which paths were first missed. The
// extension goes to the log only; the list holds the path as it was asked for.
void MediaResources::recordMissing(const std::string& path, const char* extension) {
  if (!m_missingSeen.insert(path).second) return;
  m_missing.push_back(path);
  if (m_verbose) SDL_Log("resources: missing %s%s", path.c_str(), extension);
}

// With the pack at /pack, /pack/UI/a.png becomes UI/a.png. /other/a.png would begin with ".." and
// so stays whole, as does a path that is not absolute.
std::string MediaResources::packPathOf(const std::filesystem::path& file) const {
  const std::filesystem::path inPack = file.lexically_relative(m_root);
  const bool inside = file.is_absolute() && !inPack.empty() && *inPack.begin() != "..";
  return inside ? inPack.string() : file.string();
}

void MediaResources::reportMissing(const std::filesystem::path& file) { recordMissing(packPathOf(file), ""); }

// The callback keeps this, so a texture must not report damage once these resources are gone.
void MediaResources::reportDamageOf(SurfaceTexture& texture, const std::filesystem::path& file) {
  texture.whenDamaged([this, file](const std::string& problem) { reportDamaged(file, problem); });
}

// A file is listed once, with the first problem found; later ones for the same path are dropped.
void MediaResources::reportDamaged(const std::filesystem::path& file, const std::string& problem) {
  const std::string path = packPathOf(file);
  if (std::none_of(m_damaged.begin(), m_damaged.end(), [&](const Damaged& d) { return d.path == path; }))
    m_damaged.push_back({path, problem});
}

// byRequest maps the exact spelling asked for to an entry of byFile, which owns the item under its
// lower-case key. So "UI/Star" and "ui/star" are two requests sharing one picture. A failure is
// remembered as a null request and is not tried again for that spelling.
template <class T, class LoadFn>
const T* MediaResources::lookUp(Cache<T>& cache, std::string_view asked, const char* extension, LoadFn load) {
  if (const auto known = cache.byRequest.find(asked); known != cache.byRequest.end()) {
    if (!known->second) return nullptr;
    // releaseUnused compares the first stamp and trimUnused the second, so a hit has to renew
    // both.
    known->second->usedIn = m_epoch;
    known->second->usedInTrim = m_trims;
    return known->second->item.get();
  }
  const std::string path(asked);
  const std::string key = lowerCase(path + extension);
  auto loaded = cache.byFile.find(key);
  if (loaded == cache.byFile.end()) {
    const auto file = m_index.find(key);
    std::unique_ptr<T> item = file == m_index.end() ? nullptr : load(path, key, file->second);
    if (!item) {
      if (file == m_index.end()) recordMissing(path, extension);  // else the loader reported why
      cache.byRequest.emplace(path, nullptr);
      return nullptr;
    }
    loaded = cache.byFile.emplace(key, Loaded<T>{std::move(item), 0, 0}).first;
  }
  loaded->second.usedIn = m_epoch;
  loaded->second.usedInTrim = m_trims;
  // This pointer leads into byFile, so that container must keep its elements in place as it grows,
  // and an entry may be erased only together with its requests.
  cache.byRequest.emplace(path, &loaded->second);
  return loaded->second.item.get();
}

// From the picture decoded ahead, else from its file; then what the plan decodes after it.
std::unique_ptr<SurfaceTexture> MediaResources::loadPicture(const std::string& asked, const std::string& key,
                                                            const std::filesystem::path& file) {
  const auto begin = std::chrono::steady_clock::now();
  std::unique_ptr<SurfaceTexture> texture;
  bool decodedAhead = false;
  if (const auto ahead = m_prefetched.find(key); ahead != m_prefetched.end()) {
    decodedAhead = true;
    // A texture that picturesReadyAhead has already made is moved out as it is; otherwise the
    // decoder's result is taken and wrapped now.
    texture = ahead->second.ready ? std::move(ahead->second.ready)
                                  : textureOf(asked, file, m_decoder.take(ahead->second.job));
    m_prefetched.erase(ahead);
    // A texture made ahead carries its index key as path, since nobody had asked for it yet; the
    // asked spelling takes its place.
    if (texture) texture->renamePath(asked);
  } else {
    texture = textureOf(asked, file, decodePicture(file, m_use, m_reduction));
  }
  // Runs before the failure check, so attempts that yield no picture are timed too.
  if (m_onLoad)
    m_onLoad(asked, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), decodedAhead);
  if (!texture) return nullptr;
  // Only a picture that loaded may trigger the plan: what it queues lives as long as it is in the
  // cache, where lookUp puts it right after this returns.
  prefetchAfter(key);
  return texture;
}

// The width decides: above 0 there is a picture, otherwise problem says why not. Refused and
// damaged pictures differ only in the log line; both are recorded as damaged.
std::unique_ptr<SurfaceTexture> MediaResources::textureOf(const std::string& asked, const std::filesystem::path& file,
                                                          DecodedPicture picture) {
  if (picture.width > 0) {
    auto texture = std::make_unique<SurfaceTexture>(asked, file, std::move(picture));
    reportDamageOf(*texture, file);
    return texture;
  }
  if (picture.refused)
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: %s %s: not loaded", file.string().c_str(),
                picture.problem.c_str());
  else
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: %s is damaged (%s): not loaded", file.string().c_str(),
                picture.problem.c_str());
  reportDamaged(file, picture.problem);
  return nullptr;
}

// Wraps each finished job in a texture on the first call that finds it done, and leaves running
// jobs for a later call. Moving a texture into the cache afterwards keeps its address, so a
// pointer returned here still matches it in releasePixels.
std::vector<const Texture*> MediaResources::picturesReadyAhead() {
  std::vector<const Texture*> ready;
  for (auto it = m_prefetched.begin(); it != m_prefetched.end();) {
    Prefetch& ahead = it->second;
    if (!ahead.ready && m_decoder.done(*ahead.job)) {
      DecodedPicture picture = m_decoder.take(ahead.job);
      // One that would not decode is decoded again, and reported, if the app asks for it.
      if (picture.width == 0) {
        it = m_prefetched.erase(it);
        continue;
      }
      // Prefetch keys are taken from the index, so this lookup finds its file.
      const auto file = m_index.find(it->first);
      ahead.ready = std::make_unique<SurfaceTexture>(it->first, file->second, std::move(picture));
      reportDamageOf(*ahead.ready, file->second);
    }
    if (ahead.ready) ready.push_back(ahead.ready.get());
    ++it;
  }
  return ready;
}

// Later decodes get the new value through m_reduction and the decoder; textures that exist
// already, loaded or ready ahead, are shrunk here.
void MediaResources::setPictureReduction(int reduction) {
  if (reduction == m_reduction) return;
  m_reduction = reduction;
  m_decoder.setReduction(reduction);
  for (auto& [key, loaded] : m_textures.byFile) loaded.item->shrinkPixels(reduction);
  for (auto& [key, ahead] : m_prefetched)
    if (ahead.ready) ahead.ready->shrinkPixels(reduction);
}

// Compares addresses against the caches instead of following the given pointers, so one whose
// texture has been freed since is never dereferenced.
void MediaResources::releasePixels(const std::vector<const Texture*>& uploaded) {
  if (uploaded.empty()) return;
  const std::unordered_set<const Texture*> done(uploaded.begin(), uploaded.end());
  for (auto& [key, loaded] : m_textures.byFile)
    if (done.contains(loaded.item.get())) loaded.item->releasePixels();
  for (auto& [key, ahead] : m_prefetched)
    if (ahead.ready && done.contains(ahead.ready.get())) ahead.ready->releasePixels();
}

const Texture* MediaResources::texture(std::string_view path) {
  return lookUp(m_textures, path, ".png",
                [this](const std::string& asked, const std::string& key, const std::filesystem::path& file) {
                  return loadPicture(asked, key, file);
                });
}

void MediaResources::prefetchAfter(const std::string& key) {
  const auto rule = m_plan.find(key);
  if (rule == m_plan.end()) return;
  for (const std::string& next : rule->second) {
    if (const auto ahead = m_prefetched.find(next); ahead != m_prefetched.end()) {
      ahead->second.trigger = key;  // asked for again: it stays as long as this picture does
      continue;
    }
    if (m_textures.byFile.contains(next)) continue;
    const auto file = m_index.find(next);
    // The null texture marks a job still with the decoder, until picturesReadyAhead wraps it or
    // loadPicture takes it.
    if (file != m_index.end()) m_prefetched[next] = {m_decoder.queue(file->second), key, nullptr};
  }
}

// Matches the patterns against the index once, so that prefetchAfter has only a list to look up.
// Rules with the same trigger add to one list, without duplicates.
void MediaResources::setPrefetchPlan(const std::vector<PrefetchRule>& plan) {
  m_plan.clear();
  for (const PrefetchRule& rule : plan) {
    std::vector<std::string>& keys = m_plan[lowerCase(rule.when + ".png")];
    for (const std::string& pattern : rule.pictures) {
      const std::string lowered = lowerCase(pattern + ".png");
      for (const auto& [key, file] : m_index)
        if (::fnmatch(lowered.c_str(), key.c_str(), FNM_PATHNAME) == 0 &&
            std::find(keys.begin(), keys.end(), key) == keys.end())
          keys.push_back(key);
    }
  }
  // Pictures loaded before the plan came (the first frame's, decoded while the window opened).
  std::vector<std::string> loaded;
  for (const auto& [key, picture] : m_textures.byFile) loaded.push_back(key);
  for (const std::string& key : loaded) prefetchAfter(key);
}

void MediaResources::reportUnplayable(const std::filesystem::path& file, const std::string& problem) {
  SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: %s is damaged (%s): not loaded", file.string().c_str(),
              problem.c_str());
  reportDamaged(file, problem);
}

const AudioClip* MediaResources::clip(const std::string& path) {
  return lookUp(m_clips, path, ".ogg", [this](const std::string& asked, const std::string&, const std::filesystem::path& file) {
    // Clips decode into the device's format; without a device yet, a silent one serves.
    if (!openMixer(true)) return std::unique_ptr<MixClip>();
    // The 1 makes the mixer close the file source. The chunk's length is in bytes of the device's
    // format, which is why the format is needed to turn it into seconds.
    Mix_Chunk* chunk = mix().LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    const auto format = mixerFormat();
    if (!chunk || !format) {
      reportUnplayable(file, Mix_GetError());
      if (chunk) mix().FreeChunk(chunk);
      return std::unique_ptr<MixClip>();
    }
    return std::make_unique<MixClip>(asked, chunk, format->secondsForBytes(chunk->alen));
  });
}

const AudioClip* MediaResources::music(const std::string& path) {
  return lookUp(m_music, path, ".ogg", [this](const std::string& asked, const std::string&, const std::filesystem::path& file) {
    // The music stream exists once the mixer does; without a device yet, a silent one serves.
    if (!openMixer(true)) return std::unique_ptr<StreamedClip>();
    // Told apart by its content, as a whole clip is, not by its name; the stream keeps the file open.
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    Mix_Music* music = source ? mix().LoadMUS_RW(source, 1) : nullptr;
    // A stream that did not open counts as -1, so the one test below catches it along with a
    // stream whose length is zero or unknown.
    const double seconds = music ? mix().MusicDuration(music) : -1;
    if (seconds <= 0) {
      reportUnplayable(file, music ? "no length" : Mix_GetError());
      if (music) mix().FreeMusic(music);
      return std::unique_ptr<StreamedClip>();
    }
    return std::make_unique<StreamedClip>(asked, music, seconds);
  });
}

const Texture* MediaResources::blankTexture() { return m_blank.get(); }

// A file that is not in the pack gives false without being recorded as missing; a read that fails
// is logged as well.
bool MediaResources::readText(const std::string& fileName, std::string& out) {
  const std::filesystem::path* file = find(fileName);
  if (!file) return false;
  const ReadResult read = readFileCapped(*file, kMaxPackTextBytes, out);
  if (!read.ok()) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: %s %s", file->c_str(), read.reason.c_str());
  return read.ok();
}

// Requests go first, because their test reads the item through a pointer into byFile. Both passes
// apply the same test, so no request outlives its file. Null requests, the remembered failures,
// stay.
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

// Frees what was neither asked for since the previous call nor named by a holder. A clip last
// asked for in epoch 5 survives the call that ends epoch 5, and the call that ends epoch 6 frees
// it.
void MediaResources::releaseUnused() {
  HeldResources held;
  for (const auto& holder : m_holders) holder(held);
  releaseFrom(m_textures, held);
  releaseFrom(m_clips, held);
  releaseFrom(m_music, held);
  // Has to follow the release of pictures, since a prefetch is orphaned when its trigger leaves
  // the cache.
  dropOrphanedPrefetches();
  ++m_epoch;
}

std::size_t MediaResources::prefetchedPicturesDone() {
  // ready is tested first: once it is set, the job has been handed to take and must not be asked
  // about.
  return static_cast<std::size_t>(std::count_if(m_prefetched.begin(), m_prefetched.end(),
                                                [this](const auto& entry) { return entry.second.ready || m_decoder.done(*entry.second.job); }));
}

// A prefetch stays only while the picture that last asked for it is loaded. Entries whose job was
// already taken are dropped this way too, so the decoder's drop has to accept such a job.
void MediaResources::dropOrphanedPrefetches() {
  std::erase_if(m_prefetched, [this](auto& entry) {
    if (m_textures.byFile.contains(entry.second.trigger)) return false;
    m_decoder.drop(entry.second.job);
    return true;
  });
}

std::size_t MediaResources::bytesOf(const SurfaceTexture& picture) const {
  return picture.heldBytes() + (m_use == PictureUse::Drawn ? picture.copyBytes(m_reduction) : 0);
}

// Pictures decoded ahead are not counted, so the budget in trimUnused covers loaded ones only.
std::size_t MediaResources::pictureBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, loaded] : m_textures.byFile) bytes += bytesOf(*loaded.item);
  return bytes;
}

// Frees the longest unused pictures first and stops once the budget is met. In period 5 with a
// budget of 100, pictures of 60, 40 and 30 bytes from periods 2, 3 and 4 make 130; dropping the
// first leaves 70. Pictures that are held or were asked for in this period are no candidates, so
// the total may stay above the budget.
void MediaResources::trimUnused() {
  if (std::size_t bytes = pictureBytes(); bytes > m_pictureBudget) {
    HeldResources held;
    for (const auto& holder : m_holders) holder(held);
    std::vector<std::pair<std::uint64_t, std::string>> candidates;  // trim period last asked in, key
    for (const auto& [key, loaded] : m_textures.byFile)
      if (loaded.usedInTrim != m_trims && !held.holds(loaded.item.get())) candidates.emplace_back(loaded.usedInTrim, key);
    // Pairs sort by period, then by key, so pictures of the same age go in a repeatable order.
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [period, key] : candidates) {
      if (bytes <= m_pictureBudget) break;
      const auto loaded = m_textures.byFile.find(key);
      bytes -= bytesOf(*loaded->second.item);
      // The requests are found by the entry's address, so they have to go while the entry still
      // exists.
      std::erase_if(m_textures.byRequest, [&](const auto& asked) { return asked.second == &loaded->second; });
      m_textures.byFile.erase(loaded);
    }
    dropOrphanedPrefetches();
  }
  // Moves on even when nothing was over budget, so a period is the time between two calls.
  ++m_trims;
}

// The scene is read anew at each release or trim, so a texture or clip swapped in later is held
// too. The holder keeps a reference, so the scene must still exist whenever one of them runs.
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
