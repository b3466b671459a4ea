#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The playing time of a RIFF WAVE clip, from its header; nullopt when the
// bytes are not a WAVE file with a format and a data chunk.
std::optional<int64_t> wavDurationMicros(std::string_view bytes);

}  // namespace platform
