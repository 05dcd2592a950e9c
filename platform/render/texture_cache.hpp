// GPU copies of what a frame draws, made lazily for one SDL_Renderer: the pack's pictures and
// rasterised text strings. A picture's copy lives exactly as long as the picture: it goes at the
// end of the frame in which the pack freed the picture, and stays however long the picture is out
// of sight (the page behind the spelling activity is not uploaded again when the activity closes).
// Strings not drawn for a while are destroyed, so those of past animations (a growing letter has a
// new pixel size every frame) do not pile up. Pictures the pack decoded ahead can be uploaded a
// band of rows at a time between frames, so the frame that first draws a page does not upload its
// 20 MB at once. On a window, a picture is uploaded no larger than it can appear there: shrunk on
// the CPU by a power of two (box filter) and drawn at its canvas size as before. The pack can keep
// a picture's pixels shrunk already (by the thread that decoded it); what is left to shrink is done
// here. When the window grows, the pictures shrunk further than it now needs are uploaded again.
// Once a picture's copy is whole, the pack may let its pixels go (takeUploaded()); a copy made
// after that, or one that needs more pixels than the pack kept, decodes them again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

#include "platform/resources.hpp"

namespace lumora::media {
class SurfaceTexture;
}  // namespace lumora::media

namespace lumora::render {

// Rasterises one line of text in white at `pixelSize` (the colour is applied when drawing); the
// caller owns the returned surface; nullptr when the font or text cannot be rendered.
using TextRasterizer =
    std::function<SDL_Surface*(const std::string& font, int pixelSize, const std::string& text)>;

struct GpuPicture {
  SDL_Texture* texture = nullptr;
  bool opaque = false;  // no transparent pixel: drawn without blending
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};

// What a picture's GPU copy holds: all its pixels (screenshots, where pictures are compared pixel
// for pixel) or no more than the output shows (a window).
enum class PictureResolution { Full, FitOutput };

class TextureCache {
 public:
  // Strings not drawn for this many frames are dropped.
  static constexpr std::int64_t kKeepFrames = 180;
  // What uploadAhead() sends in one call: a page's picture in five frames.
  static constexpr std::size_t kUploadAheadBytes = 4u << 20;

  TextureCache(SDL_Renderer* renderer, TextRasterizer rasterizer,
               PictureResolution resolution = PictureResolution::Full);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GPU copy of a pack picture (a media::SurfaceTexture), its rows still missing uploaded now;
  // no texture for anything else.
  GpuPicture picture(const Texture* texture);
  // Uploads rows of these pictures' copies, in order, up to kUploadAheadBytes in all.
  void uploadAhead(const std::vector<const Texture*>& pictures);
  // The pictures whose copies were completed since the last call, from the pixels they kept.
  std::vector<const Texture*> takeUploaded();
  // The string rasterised at pixelSize; an empty result when it cannot be rendered.
  TextTexture text(const std::string& font, int pixelSize, const std::string& text);
  // With PictureResolution::FitOutput, the pictures are uploaded for an output this tall from now
  // on; those uploaded smaller than it needs are dropped and uploaded again when next drawn.
  void fitOutput(int outputHeight);
  // Ends a frame: drops the copies of pictures freed since and the strings not drawn for
  // kKeepFrames frames.
  void endFrame();

  std::size_t pictureCount() const { return m_pictures.size(); }
  std::size_t textCount() const { return m_texts.size(); }

 private:
  struct PictureEntry {
    std::weak_ptr<const void> picture;  // the pack picture's lifetime
    SDL_Texture* texture = nullptr;
    int rowsUploaded = 0;  // of the pixels the pack keeps
    bool whole = false;    // every row is in the copy
    int reduction = 0;     // the texture's side is the picture's >> reduction (rounded up)
    std::int64_t failedFrame = -1;  // the frame its pixels last failed to decode in: tried once a frame
  };
  // The entry of a pack picture with its GPU texture made (rows not uploaded yet); nullptr when
  // the picture is not one or the texture cannot be made.
  PictureEntry* entryOf(const Texture* texture);
  // Uploads up to `rows` more rows of the pixels the pack keeps (whole blocks of what is left to
  // shrink); returns how many it did.
  int upload(PictureEntry& entry, const media::SurfaceTexture& media, int rows);
  // Decodes a picture that keeps no pixels into its copy, shrunk by the copy's reduction.
  void decodeAgain(PictureEntry& entry, const media::SurfaceTexture& media);
  struct TextEntry {
    TextTexture value;
    std::int64_t lastFrame = 0;
  };

  SDL_Renderer* m_renderer;
  TextRasterizer m_rasterizer;
  std::unordered_map<const Texture*, PictureEntry> m_pictures;
  std::vector<const Texture*> m_uploaded;  // copies completed, for takeUploaded()
  std::unordered_map<std::string, TextEntry> m_texts;  // key: font, pixel size and text
  std::int64_t m_frame = 0;
  PictureResolution m_resolution;
  int m_reduction = 0;         // for pictures uploaded from now on
  std::vector<Uint8> m_shrunk;  // a band of rows box-filtered on its way to the GPU
};

}  // namespace lumora::render
