#include "frame_renderer.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "platform/film_frame.hpp"
#include "covering_layer.hpp"
#include "quad.hpp"

namespace lumora::render {

namespace {

constexpr float kParkedBelow = -1.0f;  // the surface is parked at y -1000 and in view at y 0

// The picture rectangle scaled about its centre by the object's scale relative to the start-up
// scale, as a flat object of the scene would grow or shrink.
Rect pictureRect(const SceneObject& object) {
  // Example: a localScale of 12.5 by 11.60803 gives sx 0.5 and sy 1, so the width becomes 1663
  // about the centre 1024 and x is 192.5.
  const float sx = object.localScale.x / kPictureScale.x;
  const float sy = object.localScale.y / kPictureScale.y;
  const float cx = kPictureRect.x + kPictureRect.width / 2, cy = kPictureRect.y + kPictureRect.height / 2;
  const float w = kPictureRect.width * sx, h = kPictureRect.height * sy;
  return {cx - w / 2, cy - h / 2, w, h};
}

bool shown(const SceneObject& object) {
  return object.active && object.rendererEnabled && object.localScale.x != 0 && object.localScale.y != 0;
}

// The still's picture when it shows, else nullptr.
const Texture* stillPicture(const SceneObject& still) { return shown(still) ? still.mainTexture : nullptr; }

// The film picture on show on the surface, else nullptr.
const FilmFrame* filmPicture(const SceneObject& surface) {
  if (!shown(surface) || surface.localPosition.y < kParkedBelow) return nullptr;
  const auto* source = dynamic_cast<const FilmFrameSource*>(surface.film);
  const FilmFrame* frame = source ? source->currentFrame() : nullptr;
  if (!frame || frame->index < 0 || frame->width <= 0 || frame->height <= 0) return nullptr;
  return frame;
}

}  // namespace

SceneLook sceneLookOf(const SceneObjects* scene) {
  SceneLook look;
  if (!scene) return look;
  if (const SceneObject* still = scene->find("homeTemp"); still && stillPicture(*still)) {
    look.still = still->mainTexture;
    look.stillPath = look.still->path();
    look.stillRect = pictureRect(*still);
  }
  if (const SceneObject* surface = scene->find("VideoManager"))
    if (const FilmFrame* frame = filmPicture(*surface)) {
      look.filmSerial = frame->serial;
      look.filmRect = pictureRect(*surface);
    }
  return look;
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, TextRasterizer rasterizer, PictureResolution resolution)
    : m_renderer(renderer), m_cache(renderer, std::move(rasterizer), resolution) {}

// Must run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself.
FrameRenderer::~FrameRenderer() { SDL_DestroyTexture(m_film); }

void FrameRenderer::draw(const FrameContent& frame) {
  SDL_RenderSetClipRect(m_renderer, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  m_cache.fitOutput(h);
  const Vec2 output{static_cast<float>(w), static_cast<float>(h)};
  const gui::Matrix canvas = gui::canvasToScreen(output);
  const SceneObject* still = frame.scene ? frame.scene->find("homeTemp") : nullptr;
  const SceneObject* surface = frame.scene ? frame.scene->find("VideoManager") : nullptr;

  // Only what the last layer covering the whole output leaves to see is drawn.
  const OpaquePicture opaque = [this](const Texture* texture) {
    const GpuPicture picture = m_cache.picture(texture);
    return picture.texture && picture.opaque;
  };
  const auto coverIn = [&](const gui::DrawList* list) {
    return list ? lastCoveringCommand(*list, output, opaque) : std::nullopt;
  };
  const std::optional<std::size_t> guiCover = coverIn(frame.gui);
  const std::optional<std::size_t> canvasCover = guiCover ? std::nullopt : coverIn(frame.canvases);
  const bool listCover = guiCover || canvasCover;
  SDL_Texture* film = surface ? filmTexture(*surface) : nullptr;
  const bool filmCover = film && coversOutput(pictureRect(*surface), canvas, output);
  const Texture* stillTexture = still ? stillPicture(*still) : nullptr;
  const bool stillCover = stillTexture && coversOutput(pictureRect(*still), canvas, output) && opaque(stillTexture);

  if (!listCover && !filmCover && !stillCover) {
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
  }
  if (stillTexture) {
    // Hidden or not, its copy is made now, so it is ready when it shows.
    const GpuPicture picture = m_cache.picture(stillTexture);
    if (picture.texture && !listCover && !filmCover)
      drawQuad(m_renderer, picture.texture, pictureRect(*still), {0, 0, 1, 1}, canvas, {}, picture.opaque);
  }
  if (film && !listCover) drawQuad(m_renderer, film, pictureRect(*surface), {0, 0, 1, 1}, canvas, {}, true);
  if (frame.canvases) playBack(*frame.canvases, guiCover ? frame.canvases->commands.size() : canvasCover.value_or(0));
  if (frame.gui) playBack(*frame.gui, guiCover.value_or(0));
  m_cache.endFrame();
}

SDL_Texture* FrameRenderer::filmTexture(const SceneObject& surface) {
  const FilmFrame* frame = filmPicture(surface);
  if (!frame) return nullptr;

  if (!m_film || m_filmWidth != frame->width || m_filmHeight != frame->height) {
    SDL_DestroyTexture(m_film);
    m_film = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, frame->width,
                               frame->height);
    m_filmWidth = frame->width;
    m_filmHeight = frame->height;
    m_filmSerial.reset();
    if (!m_film) {
      SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render: no film texture %dx%d: %s", frame->width, frame->height,
                  SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureScaleMode(m_film, SDL_ScaleModeLinear);
  }
  // Upload once per picture put on show; the serial tells pictures apart across films too.
  if (m_filmSerial != frame->serial) {
    SDL_UpdateYUVTexture(m_film, nullptr, frame->y, frame->pitchY, frame->u, frame->pitchU,
                         frame->v, frame->pitchV);
    m_filmSerial = frame->serial;
  }
  return m_film;
}

void FrameRenderer::playBack(const gui::DrawList& list, std::size_t from) {
  m_clips.clear();
  applyClip();
  for (std::size_t at = 0; at < list.commands.size(); ++at) {
    const gui::DrawCommand& command = list.commands[at];
    // Pictures and text before `from` are hidden (the pictures' copies are made all the same, so
    // they are ready when they show); the clips still open and close in order.
    if (const auto* quad = std::get_if<gui::QuadCommand>(&command)) {
      const GpuPicture picture = m_cache.picture(quad->texture);
      if (at < from || !picture.texture) continue;
      if (!m_clips.empty() && SDL_RectEmpty(&m_clips.back())) continue;
      std::array<gui::Slice, 9> slices;
      for (int i = 0, n = gui::nineSlices(*quad, slices); i < n; ++i) {
        const gui::Slice& slice = slices[static_cast<std::size_t>(i)];
        drawQuad(m_renderer, picture.texture, slice.rect, slice.uv, quad->transform, quad->tint, picture.opaque);
      }
    } else if (const auto* text = std::get_if<gui::TextCommand>(&command)) {
      if (at < from) continue;
      if (!m_clips.empty() && SDL_RectEmpty(&m_clips.back())) continue;
      drawText(*text);
    } else if (const auto* clip = std::get_if<gui::ClipPush>(&command)) {
      pushClip(clip->rect);
    } else {
      popClip();
    }
  }
  m_clips.clear();
  applyClip();
}

void FrameRenderer::drawText(const gui::TextCommand& text) {
  const gui::Matrix& m = text.transform;
  // The square root of the determinant's size is the scale, unaffected by rotation. Example: a = d
  // = 0.5 with b = c = 0 gives 0.5, so size 40 is rasterised at 20 pixels; a raster 90 wide gets a
  // box 180 wide, which the transform brings back to 90.
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  const int pixelSize = static_cast<int>(std::lround(text.size * scale));
  // Also catches a scale of 0, which the box below would divide by.
  if (pixelSize <= 0) return;
  const TextTexture raster = m_cache.text(text.font, pixelSize, text.text);
  if (!raster.texture) return;
  // The string was rasterised at its on-screen size; drawn back through the transform it lands
  // pixel for pixel (and turns with the transform when rotated).
  const Rect box{text.rect.x, text.rect.y, static_cast<float>(raster.width) / scale, static_cast<float>(raster.height) / scale};
  drawQuad(m_renderer, raster.texture, box, {0, 0, 1, 1}, m, text.color);
}

void FrameRenderer::pushClip(const Rect& rect) {
  // Rounds outwards so partly covered pixels stay in: 10.3 to 20.2 becomes 10 to 21, 11 wide. The
  // rect replaces the one beneath it without being intersected with it.
  const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
  const int x1 = static_cast<int>(std::ceil(rect.xMax())), y1 = static_cast<int>(std::ceil(rect.yMax()));
  m_clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void FrameRenderer::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  applyClip();
}

void FrameRenderer::applyClip() {
  // An empty clip draws nothing; commands under it are skipped instead, since renderers differ
  // on what a zero-sized clip rectangle means.
  if (m_clips.empty() || SDL_RectEmpty(&m_clips.back()))
    SDL_RenderSetClipRect(m_renderer, nullptr);
  else
    SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

}  // namespace lumora::render
