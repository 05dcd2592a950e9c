// Resident memory of a whole process, from /proc: now, and the most it has had (the kernel's
// high-water mark), which counts every thread and every library, the GPU driver's included.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace lumora::bench {

// Bytes resident now in this process (cheap enough for every frame: one small read).
std::size_t residentBytesNow();
// The high-water mark of process `pid` (VmHWM), nothing when it cannot be read.
std::optional<std::size_t> peakResidentBytes(pid_t pid);

// Resident bytes of each mapping of process `pid` (0: this one), summed by name: a file's path,
// "[heap]", "[stack]", "[anonymous]" for the unnamed ones; empty when /proc cannot be read.
using MappingBytes = std::map<std::string, std::size_t>;
MappingBytes residentByMapping(pid_t pid = 0);

// The peak resident memory of the bare SDL program `program` showing a `window` ("1024x768")
// window on X display `display`, read a moment after its first frame; nothing (with `problem`)
// when it did not show one. `mappings`, when given, gets its resident bytes by mapping then.
std::optional<std::size_t> bareWindowPeakBytes(const std::string& program, const std::string& display,
                                               const std::string& window, std::string& problem,
                                               MappingBytes* mappings = nullptr);

}  // namespace lumora::bench
