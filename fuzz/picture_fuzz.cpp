// The picture header reader on any bytes: whatever it takes for a picture has
// sides of 1 to 16384 pixels, so that its size in twips fits an int.
//
// Then the same bytes are read as the fields of a picture header (a format,
// a width and a height as the format stores them, segments to skip before a
// JPEG's frame, bytes after the header), which a writer of our own, from
// each format's layout, makes into a file: the reader gives back that format
// and size exactly when both sides are in range (a BMP stored top down has a
// negative height), and no picture otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "fuzz/headerwriter.h"
#include "platform/pictures.h"

namespace {

using platform::PictureFormat;

using fuzzcheck::be16;
using fuzzcheck::be32;
using fuzzcheck::Fields;
using fuzzcheck::le16;
using fuzzcheck::le32;

struct Written {
    std::string file;
    PictureFormat format;
    int64_t width, height;  // as the picture is, not as stored
};

Written writePicture(Fields& f) {
    const uint32_t kind = f.take(1) % 4;
    if (kind == 0) {
        const uint32_t w = f.take(4), h = f.take(4);
        // Signature, the header chunk's length and type, the sizes, depth,
        // colour type, compression, filter, interlace, and its checksum.
        return {std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
                    std::string("\x08\x06\x00\x00\x00", 5) + be32(0),
                PictureFormat::Png, w, h};
    }
    if (kind == 1) {
        const auto w = int32_t(f.take(4)), h = int32_t(f.take(4));
        // File header (type, size, reserved, offset), then the info header
        // (its size, width, height, planes, bits per pixel).
        return {"BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(uint32_t(w)) +
                    le32(uint32_t(h)) + le16(1) + le16(32),
                PictureFormat::Bmp, w, h < 0 ? -int64_t(h) : int64_t(h)};
    }
    if (kind == 2) {
        const uint32_t w = f.take(2), h = f.take(2);
        return {"GIF89a" + le16(w) + le16(h) + std::string("\x80\x00\x00", 3), PictureFormat::Gif,
                w, h};
    }
    // JPEG: start of image, segments that are not a frame, then a frame.
    std::string file("\xFF\xD8", 2);
    for (uint32_t n = f.take(1) % 4; n > 0; --n) {
        const uint32_t marker = 0xE0 + f.take(1) % 16;  // APP0..APP15
        const uint32_t length = 2 + f.take(1);
        file += char(0xFF);
        file += char(marker);
        file += be16(length) + std::string(length - 2, '\0');
    }
    static constexpr uint8_t kFrames[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7,
                                          0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF};
    const uint8_t frame = kFrames[f.take(1) % sizeof kFrames];
    const uint32_t w = f.take(2), h = f.take(2);
    file += char(0xFF);
    file += char(frame);
    // Length, precision, height, width, one component (id, sampling, table).
    file += be16(11) + char(8) + be16(h) + be16(w) + std::string("\x01\x11\x00", 3);
    return {file, PictureFormat::Jpeg, w, h};
}

void requireSane(const platform::Picture& p, std::string_view bytes) {
    using fuzzcheck::require;
    if (p.format == PictureFormat::Unknown) {
        require(p.width == 0 && p.height == 0, "no picture has no size", bytes);
        return;
    }
    for (int side : {p.width, p.height})
        require(side >= 1 && side <= platform::kLargestPictureSide,
                "a picture's sides are 1 to 16384 pixels", std::to_string(side));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzcheck::require;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    requireSane(platform::sniffPicture(bytes), bytes);

    Fields fields(bytes);
    const Written w = writePicture(fields);
    const std::string file = w.file + std::string(fields.rest());
    const platform::Picture p = platform::sniffPicture(file);
    requireSane(p, file);
    const auto inRange = [](int64_t side) {
        return side >= 1 && side <= platform::kLargestPictureSide;
    };
    const std::string story = "written " + std::to_string(w.width) + " x " +
                              std::to_string(w.height) + ", read " + std::to_string(p.width) +
                              " x " + std::to_string(p.height);
    if (inRange(w.width) && inRange(w.height)) {
        require(p.format == w.format, "a picture in range is read in its format", story);
        require(p.width == w.width && p.height == w.height, "a picture reads back its size", story);
    } else {
        require(p.format == PictureFormat::Unknown, "a picture out of range is no picture", story);
    }
    return 0;
}
