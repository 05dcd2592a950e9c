// What the paired whole-process benchmarks report of their runs: the median with the least and
// the most, as counters named after what was run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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

}  // namespace lumora::bench
