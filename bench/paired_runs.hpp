// What the paired whole-process benchmarks report of their runs: the median with the least and
// the most, as counters named after what was run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace lumora::bench {

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `name`_median_ms, `name`_min_ms and `name`_max_ms of `seconds` (at least one run).
inline void reportSpread(benchmark::State& state, const std::string& name, const std::vector<double>& seconds) {
  state.counters[name + "_median_ms"] = 1000 * median(seconds);
  state.counters[name + "_min_ms"] = 1000 * *std::min_element(seconds.begin(), seconds.end());
  state.counters[name + "_max_ms"] = 1000 * *std::max_element(seconds.begin(), seconds.end());
}

// How many pairs of runs to take: `variable` from the environment when set (at least one).
inline int pairsFrom(const char* variable, int otherwise) {
  const char* value = std::getenv(variable);
  return value ? std::max(1, std::atoi(value)) : otherwise;
}

// Two programs run in turns: the spread of each one's wall and CPU seconds (`name`_…_ms and
// `name`_cpu_…_ms), and `ratio` and `cpu_ratio` of the second's medians over the first's.
struct PairedRuns {
  std::vector<double> time, cpu;
};

inline void reportPair(benchmark::State& state, const std::string& firstName, const PairedRuns& first,
                       const std::string& secondName, const PairedRuns& second) {
  reportSpread(state, firstName, first.time);
  reportSpread(state, secondName, second.time);
  reportSpread(state, firstName + "_cpu", first.cpu);
  reportSpread(state, secondName + "_cpu", second.cpu);
  state.counters["ratio"] = median(second.time) / median(first.time);
  state.counters["cpu_ratio"] = median(second.cpu) / median(first.cpu);
}

}  // namespace lumora::bench
