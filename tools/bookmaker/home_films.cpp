// The two home films, drawn frame by frame by the home stage and encoded with ffmpeg:
//   Home/Anim_02.mp4  the intro: the book's cast climbs out of the book and waves hello, ending on
//                     exactly the "homePlay" still;
//   Home/Anim_01.mp4  the play-more film: the cast hops back into the book, ending on exactly the
//                     "homeReverse" still that the next intro starts from.
// H.264 in yuv420p, no audio track, at the stills' size (the page rectangle's aspect).
#include "common.hpp"
#include "interface_home.hpp"
#include "interface_pictures.hpp"

namespace bookmaker {
namespace {

constexpr int kFramesPerSecond = 25;

struct Film {
  const char* path;   // below StreamingAssets/
  double seconds;     // length
  bool backwards;     // plays the intro's motion in reverse
};
constexpr Film kFilms[] = {{"Home/Anim_02.mp4", HomeStage::kIntroSeconds, false},
                           {"Home/Anim_01.mp4", 3.0, true}};

void makeFilm(const Pack& pack, const Film& film) {
  const fs::path out = pack.film(film.path);
  if (upToDate(pack, {out})) return;
  const int w = lumora::content::kFilmWidth, h = lumora::content::kFilmHeight;
  const int frames = static_cast<int>(film.seconds * kFramesPerSecond) + 1;

  const fs::path partial = partialFor(out);
  HomeStage stage(w, h);
  art::Picture picture(w, h);
  const std::size_t frameBytes = static_cast<std::size_t>(w) * h * 4;
  int k = 0;
  // Frames are drawn as the encoder asks for them: one frame in memory at a time.
  runFeeding({"ffmpeg", "-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
              std::to_string(w) + "x" + std::to_string(h), "-r", std::to_string(kFramesPerSecond), "-i", "-", "-an",
              "-c:v", "libx264", "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p", "-movflags",
              "+faststart", "-f", "mp4", partial.string()},
             [&](std::string& buffer) {
               if (k == frames) return false;
               // The first and last frames land exactly on the intro's start and end.
               const double f = static_cast<double>(k++) / (frames - 1);
               stage.draw(picture, (film.backwards ? 1 - f : f) * HomeStage::kIntroSeconds);
               buffer.assign(reinterpret_cast<const char*>(picture.pixels()), frameBytes);
               return true;
             });
  fs::rename(partial, out);
}

}  // namespace

void addHomeFilms(const Pack& pack, Jobs& jobs) {
  configureInterfaceArt(pack);
  for (const auto& film : kFilms)
    jobs.add(std::string("home film ") + film.path, [&pack, &film] { makeFilm(pack, film); });
}

}  // namespace bookmaker
