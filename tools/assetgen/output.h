#pragma once
// Writing generated files: each file is written to a temporary name in its
// own folder and renamed into place, so a reader never sees half a file.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace assetgen {

using Bytes = std::vector<uint8_t>;

// Creates the folder if needed; throws std::runtime_error naming the file on failure.
void writeFileAtomic(const std::filesystem::path& path, const Bytes& data);

// Big- and little-endian appenders for the binary formats.
void putBE32(Bytes& out, uint32_t v);
void putBE16(Bytes& out, uint16_t v);
void putLE32(Bytes& out, uint32_t v);
void putLE16(Bytes& out, uint16_t v);
void putText(Bytes& out, std::string_view text);

}  // namespace assetgen
