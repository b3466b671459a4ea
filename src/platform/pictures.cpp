/*
 * Reads just enough of a picture file's start to tell its format and size, and caches the answer
 * per path. sniffPicture knows PNG, BMP, GIF and JPEG by their signatures and reads both sides
 * from where each format keeps them. It accepts a picture only when both sides lie in
 * 1..kLargestPictureSide. PictureCache::load sniffs the file's start only when the whole file is
 * within the byte limit, and keeps the answer, found or not.
 */
#include "platform/pictures.h"

#include "platform/gamefolder.h"

namespace platform {

namespace {

uint32_t be32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
uint32_t le16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8);
}
// A BMP's sizes are signed: a negative height is a picture stored top down.
int64_t le32signed(std::string_view b, size_t at) {
    // The two little-endian halves are joined and taken as int32, so bytes FF FF FF FF give -1
    // rather than 4294967295.
    return int64_t(int32_t(le16(b, at) | (le16(b, at + 2) << 16)));
}

}  // namespace

Picture sniffPicture(std::string_view b) {
    // The sizes as the header gives them, held wide enough for any header value.
    PictureFormat format = PictureFormat::Unknown;
    int64_t width = 0, height = 0;
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        b.substr(12, 4) == "IHDR") {
        format = PictureFormat::Png;
        width = be32(b, 16);
        height = be32(b, 20);
    } else if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        format = PictureFormat::Bmp;
        width = le32signed(b, 18);
        height = le32signed(b, 22);
        if (height < 0) height = -height;
    } else if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        format = PictureFormat::Gif;
        width = le16(b, 6);
        height = le16(b, 8);
    } else if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        // Walk the JPEG segments to the frame header for the size.
        size_t at = 2;
        // The bound keeps bytes at through at+8 inside the buffer, which covers the frame header's
        // height and width.
        while (at + 9 < b.size()) {
            if (uint8_t(b[at]) != 0xFF) break;
            const uint8_t marker = uint8_t(b[at + 1]);
            const size_t len = (size_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
            // C4, C8 and CC fall in this range but are no frame headers in JPEG; every other
            // marker from C0 to CF carries the sizes.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC;
            if (frame) {
                format = PictureFormat::Jpeg;
                height = (uint32_t(uint8_t(b[at + 5])) << 8) | uint8_t(b[at + 6]);
                width = (uint32_t(uint8_t(b[at + 7])) << 8) | uint8_t(b[at + 8]);
                break;
            }
            // The segment length counts its own two bytes, so the 2-byte marker plus len reaches
            // the next marker.
            at += 2 + len;
        }
    }
    Picture p;
    auto sane = [](int64_t side) { return side >= 1 && side <= kLargestPictureSide; };
    if (format == PictureFormat::Unknown || !sane(width) || !sane(height)) return p;
    p.format = format;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    return p;
}

PicturePtr PictureCache::load(const std::filesystem::path& path, const std::string& name) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    PicturePtr picture;
    uint64_t size = 0;
    auto start = readFileStart(path, kPictureStart, size);
    Picture p = start && size <= kPictureLimit.bytes ? sniffPicture(*start) : Picture{};
    if (p.format != PictureFormat::Unknown) {
        p.path = path;
        p.name = name;
        picture = std::make_shared<const Picture>(std::move(p));
    }
    // A file that is no picture is cached as null too, so it is not read again.
    cache_.emplace(path, picture);
    return picture;
}

}  // namespace platform
