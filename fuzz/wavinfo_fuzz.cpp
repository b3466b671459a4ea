// The WAVE header reader on any bytes, as a whole file and as the start of a
// longer one: a length it gives is never negative, and a longer file never
// plays for less.
//
// Then the same bytes are read as the fields of a clip (its byte rate, the
// size its data chunk claims, other chunks before and between the format and
// data chunks, how much of the data the file holds), which a writer of our
// own makes into a file start and a file size: the reader gives the length
// computed here from those fields, in wide arithmetic, or nothing exactly
// when the byte rate is 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "fuzz/headerwriter.h"
#include "platform/wavinfo.h"

namespace {

using fuzzcheck::Fields;
using fuzzcheck::le16;
using fuzzcheck::le32;

// A chunk the reader passes over: an id, a size, the contents and, after
// an odd size, a pad byte.
std::string otherChunk(Fields& f) {
    static constexpr const char* kIds[] = {"LIST", "fact", "JUNK", "bext"};
    const uint32_t size = f.take(1);
    return kIds[f.take(1) % 4] + le32(size) + std::string(size + (size & 1), 'x');
}

struct Clip {
    std::string start;  // the file's first bytes, up to where its sound begins
    uint64_t fileSize;
    std::optional<int64_t> length;  // microseconds
};

Clip writeClip(Fields& f) {
    const uint32_t byteRate = f.take(4), claimed = f.take(4);
    const uint64_t held = f.take(4);                       // bytes of sound after the header
    const uint32_t formatSize = 16 + 2 * (f.take(1) % 3);  // 16, 18 or 20
    std::string chunks;
    for (uint32_t n = f.take(1) % 3; n > 0; --n) chunks += otherChunk(f);
    // PCM, channels, sample rate, byte rate, block align, bits; then any extra.
    chunks += "fmt " + le32(formatSize) + le16(1) + le16(2) + le32(byteRate / 4) + le32(byteRate) +
              le16(4) + le16(16) + std::string(formatSize - 16, '\0');
    for (uint32_t n = f.take(1) % 3; n > 0; --n) chunks += otherChunk(f);
    chunks += "data" + le32(claimed);
    const std::string start =
        "RIFF" + le32(uint32_t(4 + chunks.size() + claimed)) + "WAVE" + chunks;
    std::optional<int64_t> length;
    if (byteRate != 0) {
        const auto plays = static_cast<unsigned __int128>(held < claimed ? held : claimed);
        length = static_cast<int64_t>(plays * 1000000u / byteRate);
    }
    return {start, start.size() + held, length};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto whole = platform::wavDurationMicros(bytes);
    const auto longer = platform::wavDurationMicros(bytes, uint64_t(size) + (uint64_t(1) << 40));
    require(whole.has_value() == longer.has_value(),
            "the file's size decides no more than how long", bytes);
    if (whole) {
        require(*whole >= 0, "a clip never plays for less than nothing", std::to_string(*whole));
        require(*longer >= *whole, "a longer file never plays for less", std::to_string(*longer));
    }

    Fields fields(bytes);
    const Clip clip = writeClip(fields);
    const auto read = platform::wavDurationMicros(clip.start, clip.fileSize);
    const std::string story = "expected " + (clip.length ? std::to_string(*clip.length) : "none") +
                              ", read " + (read ? std::to_string(*read) : "none");
    require(read == clip.length, "a clip plays for what its fields say", story);
    return 0;
}
