// Plays one frame back onto an SDL_Renderer, back to front:
//   1. the still picture "homeTemp" (its main texture),
//   2. the film surface "VideoManager" when it is in view, its renderer is on and its player has
//      a frame decoded,
//   3. the canvas strips' draw list,
//   4. the GUI draw list.
// The still and the film both fill the scene page's picture rectangle, so a film lines up with the
// page drawn over it. The renderer clears but does not present: the host presents (window) or
// reads the pixels back (screenshot).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/draw_list.hpp"
#include "platform/scene.hpp"
#include "texture_cache.hpp"

namespace lumora::render {

// The page picture's rectangle in canvas units at the objects' start-up scale.
inline constexpr Rect kPictureRect{-820, 0, 3688, 1536};
inline constexpr Vec2 kPictureScale{25.0f, 11.60803f};

struct FrameContent {
  const SceneObjects* scene = nullptr;        // still picture and film surface; may be null
  const gui::DrawList* canvases = nullptr;   // canvas strips; may be null
  const gui::DrawList* gui = nullptr;        // the repaint pass's list; may be null
};

// What the still picture and the film surface put on the screen, as far as telling two frames
// apart needs: the still's picture (its address and path, as a freed picture's address can come
// back for another) and rectangle, and the serial and rectangle of the film picture on show.
struct SceneLook {
  const Texture* still = nullptr;
  std::string stillPath;
  Rect stillRect;
  std::optional<std::uint64_t> filmSerial;  // none while no film picture shows
  Rect filmRect;
  friend bool operator==(const SceneLook&, const SceneLook&) = default;
};
SceneLook sceneLookOf(const SceneObjects* scene);

class FrameRenderer {
 public:
  FrameRenderer(SDL_Renderer* renderer, TextRasterizer rasterizer,
                PictureResolution resolution = PictureResolution::Full);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Clears to black and draws the frame over the renderer's whole output (pictures fitted to its
  // size first when the resolution is PictureResolution::FitOutput). What lies under the last
  // layer that covers the whole output (covering_layer.hpp) is left undrawn, the clear included.
  void draw(const FrameContent& frame);
  // Plays one draw list back (also used on its own by tests and tools), its pictures and text
  // from command `from` on (the pictures before it get their copies made, undrawn).
  void playBack(const gui::DrawList& list, std::size_t from = 0);
  // Between frames: uploads a band of the pictures the pack decoded ahead (TextureCache).
  void uploadAhead(const std::vector<const Texture*>& pictures) { m_cache.uploadAhead(pictures); }
  // The pictures whose GPU copies were completed since the last call (TextureCache).
  std::vector<const Texture*> takeUploaded() { return m_cache.takeUploaded(); }

  SDL_Renderer* sdl() const { return m_renderer; }
  const TextureCache& cache() const { return m_cache; }

 private:
  // The surface's film picture on show uploaded, or nullptr when none shows.
  SDL_Texture* filmTexture(const SceneObject& surface);
  void drawText(const gui::TextCommand& text);
  void pushClip(const Rect& rect);
  void popClip();
  void applyClip();

  SDL_Renderer* m_renderer;
  TextureCache m_cache;
  SDL_Texture* m_film = nullptr;
  int m_filmWidth = 0, m_filmHeight = 0;
  std::optional<std::uint64_t> m_filmSerial;  // serial of the uploaded picture, none before the first
  std::vector<SDL_Rect> m_clips;
};

}  // namespace lumora::render
