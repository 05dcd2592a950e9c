// The pack the monkey plays: the one this build made, with its films made small.
//
// A film's pictures are most of what a random run costs the program: the home film plays again on
// every return home and is decoded at 1844x768, 25 pictures a second, whatever the monkey does
// meanwhile. Nothing the monkey checks depends on a film's size (its length, frame rate and events
// stay), so the copy keeps every other file as it is and re-encodes the films at 208x96. It is made
// once per build folder, under a lock, for the shards that run side by side.
#pragma once

#include <filesystem>

namespace lumora::e2e::monkey {

// The small-film copy of `built`; `built` itself when LUMORA_MONKEY_FULL_FILMS is set or no copy
// can be made (no ffmpeg).
std::filesystem::path smallFilmPack(const std::filesystem::path& built, const std::filesystem::path& cacheFolder);

}  // namespace lumora::e2e::monkey
