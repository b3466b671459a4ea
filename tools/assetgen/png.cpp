/*
 * Encodes a Canvas as a PNG. Pixels are packed row by row, each row led by a filter byte, and
 * deflated as one zlib stream by compress2. The stream is wrapped after the fixed signature in
 * IHDR, IDAT and IEND chunks, each ending with a CRC-32 over its type and body. writePng passes
 * the finished bytes to writeFileAtomic.
 */
#include "assetgen/png.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace assetgen {

namespace {

// Built once, on first call, as a function-local static; entry n is byte n run through eight
// shift-and-xor steps of the reflected polynomial.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Chunk layout is length of the body only, four type bytes, body, CRC; start marks the type so the
// CRC leaves out the length. Only the first four characters of type are copied, so a literal like
// "IHDR" drops its terminator.
void putChunk(Bytes& out, const char type[4], const Bytes& body) {
    putBE32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBE32(out, crc32(std::span<const uint8_t>(out.data() + start, out.size() - start)));
}

}  // namespace

uint32_t crc32(std::span<const uint8_t> data, uint32_t crc) {
    const auto& table = crcTable();
    // Inverting before and after lets a previous result passed as crc continue the checksum over
    // more data.
    crc ^= 0xFFFFFFFFu;
    for (uint8_t b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

Bytes encodePng(const Canvas& image, bool keepAlpha) {
    const int channels = keepAlpha ? 4 : 3;
    // Each scanline starts with filter type 0 (none).
    Bytes raw;
    // Each row takes 1 + width × channels bytes: a 32-pixel RGBA row is 129.
    raw.reserve(static_cast<size_t>(image.height()) * (1 + image.width() * channels));
    for (int y = 0; y < image.height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width(); ++x) {
            const Rgba c = image.at(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
            if (keepAlpha) raw.push_back(c.a);
        }
    }
    // compressBound gives the worst-case size; compress2 at level 6 rewrites packedSize to the
    // real length, and the buffer is trimmed to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        throw std::runtime_error("PNG compression failed");
    packed.resize(packedSize);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBE32(header, static_cast<uint32_t>(image.width()));
    putBE32(header, static_cast<uint32_t>(image.height()));
    header.push_back(8);                  // bits per channel
    header.push_back(keepAlpha ? 6 : 2);  // colour type: RGBA or RGB
    header.push_back(0);                  // deflate
    header.push_back(0);                  // adaptive filtering
    header.push_back(0);                  // no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    // An empty body gives a zero length and a CRC over the type alone.
    putChunk(png, "IEND", {});
    return png;
}

void writePng(const std::filesystem::path& path, const Canvas& image, bool keepAlpha) {
    writeFileAtomic(path, encodePng(image, keepAlpha));
}

}  // namespace assetgen
