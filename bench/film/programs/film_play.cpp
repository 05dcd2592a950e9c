// A film played to its end by the app's film player on a 60 Hz virtual clock, as the control mode
// plays it: the worker decodes, the main thread takes every picture as the clock reaches it.
// Prints the number of pictures shown.
#include <cstdio>

#include "platform/film/film_player.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILM\n", argv[0]);
    return 2;
  }
  lumora::FfmpegFilmPlayer player("");
  player.setDeterministic(true);
  player.sendFrameReadyEvents = true;
  long shown = 0;
  player.onFrameReady = [&](std::int64_t) { ++shown; };
  player.setSource(argv[1]);
  player.play();
  for (int frame = 0; player.isPlaying(); ++frame) player.update(frame / 60.0);
  std::printf("%ld\n", shown);
  return shown > 0 ? 0 : 1;
}
