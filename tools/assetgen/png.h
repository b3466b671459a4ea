#pragma once
// A minimal PNG encoder: 8-bit truecolour, with or without an alpha channel,
// one IDAT chunk compressed with zlib, no ancillary chunks.
#include <cstdint>
#include <filesystem>
#include <span>

#include "assetgen/canvas.h"
#include "assetgen/output.h"

namespace assetgen {

// CRC-32 of the PNG chunk checksums (polynomial 0xEDB88320, as in zlib).
uint32_t crc32(std::span<const uint8_t> data, uint32_t crc = 0);

// keepAlpha false writes RGB and drops the alpha channel (backgrounds).
Bytes encodePng(const Canvas& image, bool keepAlpha);
void writePng(const std::filesystem::path& path, const Canvas& image, bool keepAlpha);

}  // namespace assetgen
