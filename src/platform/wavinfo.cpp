/*
 * Finds a WAVE clip's playing time from its header by walking the RIFF chunks from byte 12. It
 * takes the byte rate from the fmt chunk and the length from the data chunk: 88200 data bytes at
 * 44100 bytes a second give 2000000 µs.
 */
#include "platform/wavinfo.h"

#include <algorithm>

namespace platform {

namespace {
uint32_t le32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
}  // namespace

std::optional<int64_t> wavDurationMicros(std::string_view b) {
    return wavDurationMicros(b, b.size());
}

std::optional<int64_t> wavDurationMicros(std::string_view b, uint64_t fileSize) {
    // Never less than the bytes held, so fileSize - (at + 8) cannot wrap.
    fileSize = std::max<uint64_t>(fileSize, b.size());
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t byteRate = 0;
    std::optional<uint64_t> dataSize;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint64_t size = le32(b, at + 4);
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= b.size()) byteRate = le32(b, at + 8 + 8);
        if (id == "data") {
            // A truncated clip plays what it holds.
            dataSize = std::min<uint64_t>(size, fileSize - (at + 8));
            break;
        }
        // Each chunk is padded to an even length.
        at += 8 + size + (size & 1);
    }
    if (byteRate == 0 || !dataSize) return std::nullopt;
    return static_cast<int64_t>(*dataSize * 1000000 / byteRate);
}

}  // namespace platform
