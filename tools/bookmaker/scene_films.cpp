// Scene films: a few seconds of the colour scene coming alive, encoded as H.264 without sound.
// Frames are painted one at a time and fed straight to the encoder.
#include <string>

#include "common.hpp"
#include "content/book.hpp"
#include "scene_compose.hpp"
#include "scene_pictures.hpp"

namespace bookmaker {
namespace {

constexpr int kFramesPerSecond = 24;
constexpr int kFrames = static_cast<int>(scene::kFilmSeconds * kFramesPerSecond);

}  // namespace

void addSceneFilms(const Pack& pack, Jobs& jobs) {
  namespace book = lumora::content;
  declareSceneDrawings();
  for (int s = 0; s < book::kSceneCount; ++s) {
    const std::string key(book::kThumbnailArray[s]);
    jobs.add("scene film " + key, [=, &pack] {
      const fs::path film = pack.film(key + ".mp4");
      const scene::Setting setting = scene::settingOf(s);
      if (upToDate(pack, {film}, drawingFiles(setting))) return;

      const scene::FilmComposer composer(setting, kFilmWidth, kFilmHeight);
      const scene::Surface frame = scene::makeSurface(kFilmWidth, kFilmHeight);
      int next = 0;
      const fs::path partial = partialFor(film);
      // cairo's ARGB32 is B, G, R, A in memory on this little-endian machine: ffmpeg's bgra.
      runFeeding({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
                  std::to_string(kFilmWidth) + "x" + std::to_string(kFilmHeight), "-r", std::to_string(kFramesPerSecond),
                  "-i", "-", "-an", "-c:v", "libx264", "-preset", "veryfast", "-crf", "20", "-pix_fmt", "yuv420p",
                  "-threads", "1", "-movflags", "+faststart", "-f", "mp4", partial.string()},
                 [&](std::string& piece) {
                   if (next == kFrames) return false;
                   composer.paint(static_cast<double>(next++) / kFramesPerSecond, frame);
                   cairo_surface_flush(frame.get());
                   const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(frame.get()));
                   piece.assign(data, static_cast<std::size_t>(kFilmWidth) * kFilmHeight * 4);
                   return true;
                 });
      fs::rename(partial, film);
    });
  }
}

}  // namespace bookmaker
