// Checks the scene films and the home films share: the MP4's tracks, decoding every frame with
// the app's own film decoder, and how far a frame is from a still picture.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/film/film_decoder.hpp"
#include "platform/media/media_resources.hpp"

namespace lumora::pack_checks {

// Handler types in the MP4 ("vide" and "soun" tracks, "mdir" metadata), read from its "hdlr" boxes.
inline std::vector<std::string> trackKinds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::vector<std::string> kinds;
  for (auto at = bytes.find("hdlr"); at != std::string::npos; at = bytes.find("hdlr", at + 4))
    if (at + 16 <= bytes.size()) kinds.push_back(bytes.substr(at + 12, 4));
  return kinds;
}

// The film has one picture track and no sound.
inline void expectSilentFilm(const std::filesystem::path& file) {
  const auto kinds = trackKinds(file);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "vide"), 1) << file;
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "soun"), 0) << file << ": the film has a sound track";
}

// Mean difference of the frame's luma from the still's (a loaded picture of the frame's size),
// in the encoder's limited range, over every `step`-th pixel of every `step`-th row.
inline double lumaDifference(const FilmFrame& frame, const Texture& still, int step) {
  const SDL_Surface* surface = dynamic_cast<const media::SurfaceTexture&>(still).pixels();
  double total = 0;
  int count = 0;
  for (int y = step / 2; y < frame.height; y += step)
    for (int x = step / 2; x < frame.width; x += step) {
      const auto* px = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      const double luma = 16 + 0.257 * px[0] + 0.504 * px[1] + 0.098 * px[2];
      total += std::abs(luma - frame.y[static_cast<std::size_t>(y * frame.pitchY + x)]);
      ++count;
    }
  return total / count;
}

struct DecodedFilm {
  int frames = 0;
  double seconds = 0;  // time of the last frame
  FilmFrame last;
};

// Decodes every frame, handing each to `each`; a film that does not open or decode cleanly fails
// the test.
inline DecodedFilm decodeFilm(const std::filesystem::path& file, const std::function<void(const FilmFrame&)>& each) {
  DecodedFilm film;
  std::atomic<bool> cancel{false};
  film::FilmDecoder decoder(cancel);
  if (!decoder.open(file.string())) {
    ADD_FAILURE() << file << ": " << decoder.problem();
    return film;
  }
  while (decoder.next(film.last, film.seconds) == film::FilmDecoder::Result::Picture) {
    ++film.frames;
    each(film.last);
  }
  EXPECT_TRUE(decoder.problem().empty()) << decoder.problem();
  return film;
}

// A few seconds of film, not a flash.
inline void expectFilmLength(const DecodedFilm& film) {
  EXPECT_GE(film.seconds, 2.0);
  EXPECT_LE(film.seconds, 8.0);
  EXPECT_GT(film.frames, 40);
}

}  // namespace lumora::pack_checks
