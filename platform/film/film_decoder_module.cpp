// The film decoder module's entry point: the only symbol the film worker looks up.
#include "film_decoder.hpp"

extern "C" __attribute__((visibility("default"))) lumora::film::FilmSource* lumora_make_film_source(
    const std::atomic<bool>* cancel) {
  return new lumora::film::FilmDecoder(*cancel);
}
