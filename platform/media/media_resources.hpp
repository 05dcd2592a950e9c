// The content pack's pictures and sounds, loaded on first use and kept while in use.
//
// Sounds load whole, decoded into the mixer's format, except the music: it is opened to be decoded
// as it plays (SDL_mixer's music stream), so its 32 seconds cost nothing up front.
//
// Paths come without extension and in the app's spelling: "UI/home/logo" is the file
// UI/home/logo.png, "Sounds/words/cat" is Sounds/words/cat.ogg, both found regardless of letter
// case (the app writes "Sounds/Effects/" and "Sounds/effects/"). The assets folder is indexed once
// at construction, so a look-up never touches the filesystem, and a repeated look-up of the same
// spelling is one hash probe: the app asks for every picture in every GUI pass.
//
// Lifetime: releaseUnused() keeps what was asked for since the previous release, plus what the
// registered holders report (the still picture's texture, clips on channels); everything else is
// freed. The device's periodic reclaim (trimUnused(), twice a second) is gentler: it frees only
// pictures not asked for since the last trim, the least recently asked first, and only while what
// the pictures hold (pictureBytes(): on a window a quarter of their decoded size, or less) is over
// its budget. Either way a pointer handed out stays valid for the rest of the frame
// it was handed out in.
//
// Decoding ahead: the scene setup's prefetch plan names, for a picture, the pictures the app asks
// for next (the page's colour versions once a page opens, the next page once a scene turns to
// colour). When that picture is loaded, the others are decoded on a background thread; a look-up
// of one of them then takes it decoded, or waits for the rest of its decoding. Once decoded, such a
// picture is offered to the renderer (picturesReadyAhead()), which can upload it between frames;
// asked for, it is the very same texture. A picture decoded ahead and not asked for goes when the
// picture that asked for it last goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "picture_decoder.hpp"
#include "surface_texture.hpp"
#include "platform/resources.hpp"
#include "platform/scene.hpp"
#include "platform/string_hash.hpp"

struct SDL_Surface;
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace lumora::media {

// The style sheet and the scene setup are some kilobytes; a text file of the pack over this is
// not one of them.
inline constexpr std::size_t kMaxPackTextBytes = 16u << 20;
// Pictures decode into 4 bytes a pixel: one over this many pixels a side is refused unread.
inline constexpr int kMaxPictureSide = 8192;
// What the pictures loaded may hold (see pictureBytes()) before the periodic trim frees those not
// drawn in the last half second: on a window showing pages whole (a 3688 x 1536 page is 23 MB on
// the GPU) a page with its objects, behind the spelling activity's backdrop and picture.
inline constexpr std::size_t kDefaultPictureBudget = 40u << 20;

// A sound decoded whole into the mixer's format.
class MixClip final : public AudioClip {
 public:
  MixClip(std::string path, Mix_Chunk* chunk, double seconds);
  ~MixClip() override;
  MixClip(const MixClip&) = delete;
  MixClip& operator=(const MixClip&) = delete;

  double length() const override { return m_seconds; }
  const std::string& path() const override { return m_path; }
  Mix_Chunk* chunk() const { return m_chunk; }

 private:
  std::string m_path;
  Mix_Chunk* m_chunk;
  double m_seconds;
};

// A long sound opened to be decoded as it plays, on the mixer's one music stream.
class StreamedClip final : public AudioClip {
 public:
  StreamedClip(std::string path, Mix_Music* music, double seconds);
  ~StreamedClip() override;
  StreamedClip(const StreamedClip&) = delete;
  StreamedClip& operator=(const StreamedClip&) = delete;

  double length() const override { return m_seconds; }
  const std::string& path() const override { return m_path; }
  Mix_Music* music() const { return m_music; }

 private:
  std::string m_path;
  Mix_Music* m_music;
  double m_seconds;
};

// What must survive a release although nobody asked for it lately.
class HeldResources {
 public:
  void hold(const void* resource) {
    if (resource) m_items.insert(resource);
  }
  bool holds(const void* resource) const { return m_items.contains(resource); }

 private:
  std::unordered_set<const void*> m_items;
};

class MediaResources final : public Resources {
 public:
  // assetsRoot: the content pack's folder; verbose logs each missing path once; use: whether the
  // pictures are drawn (their pixels kept until the renderer has its copy) or only hit-tested.
  explicit MediaResources(std::filesystem::path assetsRoot, bool verbose = false,
                          PictureUse use = PictureUse::Drawn);
  ~MediaResources() override;

  const Texture* texture(std::string_view path) override;
  const AudioClip* clip(const std::string& path) override;
  const AudioClip* music(const std::string& path) override;
  const Texture* blankTexture() override;
  bool readText(const std::string& fileName, std::string& out) override;
  void releaseUnused() override;
  void trimUnused() override;
  const std::vector<std::string>& missing() const override { return m_missing; }
  // Another part of the pack asked for and not found (a film, a font): by its pack path, or by
  // its full path inside the pack, which is listed as its pack path.
  void reportMissing(const std::filesystem::path& file);

  // Files of the pack that are there but could not be used (a truncated picture, a garbled film
  // or font), each once, with what was wrong; whoever found it has said so in its log line.
  struct Damaged {
    std::string path;  // as reportMissing lists it
    std::string problem;
  };
  const std::vector<Damaged>& damaged() const { return m_damaged; }
  void reportDamaged(const std::filesystem::path& file, const std::string& problem);

  using Holder = std::function<void(HeldResources&)>;
  // Holders are asked at every release for the resources they still refer to.
  void addHolder(Holder holder) { m_holders.push_back(std::move(holder)); }

  // While held, pictures are queued to decode ahead but not decoded yet (the start, while the
  // window opens and the first frame is made, which have the processor to themselves).
  void holdDecodingAhead(bool held) { m_decoder.hold(held); }
  // The pictures to decode ahead when another is loaded; for those loaded already, from now.
  void setPrefetchPlan(const std::vector<PrefetchRule>& plan);
  // Pictures to draw keep their pixels shrunk by this power of two (the window's reduction), those
  // loaded already too; shrunk on the thread that decodes them, so the renderer only uploads.
  void setPictureReduction(int reduction);
  // The budget of pictureBytes() for trimUnused().
  void setPictureBudget(std::size_t bytes) { m_pictureBudget = bytes; }

  // Told of every picture loaded: its path as asked, the seconds the asking thread spent on it, and
  // whether it had been decoded ahead (then only the wait for the rest of its decoding counts).
  using LoadObserver = std::function<void(const std::string& path, double seconds, bool decodedAhead)>;
  void setLoadObserver(LoadObserver observer) { m_onLoad = std::move(observer); }

  // The renderer has its copy of these pictures: their pixels are not needed any more.
  void releasePixels(const std::vector<const Texture*>& uploaded);

  std::size_t loadedTextures() const { return m_textures.size(); }
  // What the pictures loaded hold: their opacity, the pixels they still keep and, for pictures to
  // draw, their GPU copies at the window's reduction (setPictureReduction). The trim's budget.
  std::size_t pictureBytes() const;
  // Pictures decoded ahead (or being decoded) and not asked for yet; of those, the ones done.
  std::size_t prefetchedPictures() const { return m_prefetched.size(); }
  std::size_t prefetchedPicturesDone();
  // Pictures decoded ahead and not asked for yet, as textures: the renderer may upload them before
  // the frame that draws them. Valid until the next release, trim or look-up.
  std::vector<const Texture*> picturesReadyAhead();
  std::size_t loadedClips() const { return m_clips.size() + m_music.size(); }
  const std::filesystem::path& root() const { return m_root; }

 private:
  template <class T>
  struct Loaded {
    std::unique_ptr<T> item;
    std::uint64_t usedIn = 0;       // release epoch of the last look-up
    std::uint64_t usedInTrim = 0;   // trim period (trimUnused() count) of the last look-up
  };
  struct Prefetch {
    std::shared_ptr<PictureDecoder::Job> job;
    std::string trigger;                     // key of the picture whose loading asked for it
    std::unique_ptr<SurfaceTexture> ready;   // taken from the job once decoded
  };
  template <class T>
  struct Cache {
    std::unordered_map<std::string, Loaded<T>> byFile;       // lower-case pack path with extension
    StringMap<Loaded<T>*> byRequest;                        // as the app spells it; nullptr = missing
    std::size_t size() const { return byFile.size(); }
  };

  // The indexed file for a pack path (any letter case), or nullptr.
  const std::filesystem::path* find(const std::string& packPath) const;
  void recordMissing(const std::string& path, const char* extension);
  // A picture found damaged only when it is drawn is listed too.
  void reportDamageOf(SurfaceTexture& texture, const std::filesystem::path& file);
  // A sound that would not load, with why.
  void reportUnplayable(const std::filesystem::path& file, const std::string& problem);
  // The pack path of a file given by its full path inside the pack (else the path as given).
  std::string packPathOf(const std::filesystem::path& file) const;
  template <class T, class LoadFn>
  const T* lookUp(Cache<T>& cache, std::string_view path, const char* extension, LoadFn load);
  template <class T>
  void releaseFrom(Cache<T>& cache, const HeldResources& held);
  std::unique_ptr<SurfaceTexture> loadPicture(const std::string& asked, const std::string& key,
                                              const std::filesystem::path& file);
  // The texture of a decoded picture; nullptr (with a log line) when it has none.
  std::unique_ptr<SurfaceTexture> textureOf(const std::string& asked, const std::filesystem::path& file,
                                            DecodedPicture picture);
  void prefetchAfter(const std::string& key);
  std::size_t bytesOf(const SurfaceTexture& picture) const;
  // Pictures decoded ahead for a picture that has gone since are not needed any more.
  void dropOrphanedPrefetches();

  std::filesystem::path m_root;
  bool m_verbose;
  PictureUse m_use;
  std::unordered_map<std::string, std::filesystem::path> m_index;  // lower-case pack path -> file
  Cache<SurfaceTexture> m_textures;
  Cache<MixClip> m_clips;
  Cache<StreamedClip> m_music;
  std::unique_ptr<SurfaceTexture> m_blank;
  std::vector<std::string> m_missing;
  std::unordered_set<std::string> m_missingSeen;
  std::vector<Damaged> m_damaged;
  std::vector<Holder> m_holders;
  std::uint64_t m_epoch = 1;
  std::uint64_t m_trims = 1;
  std::size_t m_pictureBudget = kDefaultPictureBudget;
  int m_reduction = 0;
  std::unordered_map<std::string, std::vector<std::string>> m_plan;  // picture key -> keys to decode ahead
  std::unordered_map<std::string, Prefetch> m_prefetched;            // by key
  LoadObserver m_onLoad;
  PictureDecoder m_decoder{m_use};
};

// Holds every scene object's main texture and the clips of its audio channels across releases.
void holdSceneObjects(MediaResources& resources, const SceneObjects& scene);

std::string lowerCase(std::string text);

}  // namespace lumora::media
