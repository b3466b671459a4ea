#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// How much of a file is read to find a WAVE clip's format and data chunks.
constexpr size_t kWavStart = 64 * 1024;

// The playing time of a RIFF WAVE clip, from its header: the sound its data
// chunk holds (a truncated clip plays what it holds) at the format's byte
// rate. `start` is the file's first bytes, `fileSize` its whole size. Nullopt
// when the bytes are not a WAVE file with a format chunk and then a data
// chunk within `start`.
std::optional<int64_t> wavDurationMicros(std::string_view start, uint64_t fileSize);
// The same for a clip held whole in `bytes`.
std::optional<int64_t> wavDurationMicros(std::string_view bytes);

}  // namespace platform
