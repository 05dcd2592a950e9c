#include "sound_tones.hpp"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace bookmaker {

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::string hzText(double hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", hz);
  return text;
}

Clip tone(const fs::path& scratch, double seconds, const std::vector<std::string>& generator,
          const std::vector<std::string>& effects) {
  const fs::path raw = scratch.string() + ".tone";
  makeParent(raw);
  // The null input gets one channel per generator (sox's synth fills one channel with each); the
  // effects must end in one channel, so several generators are followed by a remix.
  std::size_t generators = 0;
  for (const auto& arg : generator)
    if (arg == "sine" || arg == "square" || arg == "triangle" || arg == "sawtooth" || arg == "pluck" ||
        arg.find("noise") != std::string::npos)
      ++generators;
  std::vector<std::string> argv{"sox", "-R", "-V1", "-r", std::to_string(kEffectRate), "-c",
                                std::to_string(std::max<std::size_t>(1, generators)), "-n", "-t", "f32", "-c", "1",
                                raw.string(), "synth", std::to_string(seconds)};
  argv.insert(argv.end(), generator.begin(), generator.end());
  argv.insert(argv.end(), effects.begin(), effects.end());
  run(argv);
  return takeRawFile(raw, kEffectRate, 1);
}

Clip bell(const fs::path& scratch, double hz, double seconds) {
  // Two partials mixed by sox, then a logarithmic fade that sounds like a struck bar dying away.
  const std::string len = std::to_string(seconds);
  return tone(scratch, seconds, {"sine", hzText(hz), "sine", hzText(hz * 2.0), "sine", hzText(hz * 3.0)},
              {"remix", "1v0.8,2v0.15,3v0.05", "fade", "l", "0.004", len, std::to_string(seconds * 0.95)});
}

Clip pluck(const fs::path& scratch, double hz, double seconds) {
  const std::string len = std::to_string(seconds);
  return tone(scratch, seconds, {"pluck", hzText(hz)},
              {"lowpass", "3000", "fade", "q", "0.005", len, std::to_string(seconds * 0.5)});
}

}  // namespace bookmaker
