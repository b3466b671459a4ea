/*
 * Writes a generated file by filling a sibling named path plus ".tmp" and renaming it over the
 * target, and appends integers byte by byte, high byte first (BE) or low byte first (LE), or raw
 * text to a byte buffer.
 */
#include "assetgen/output.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace assetgen {

void writeFileAtomic(const std::filesystem::path& path, const Bytes& data) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The folder is created only when the path names one; a bare file name goes to the current
    // directory and leaves ec clear.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) throw std::runtime_error(path.string() + ": cannot create folder: " + ec.message());
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // Closing before the check makes a failed final flush count as a failed write too.
        out.close();
        if (!out) throw std::runtime_error(temp.string() + ": cannot write");
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // The leftover temporary is removed; ec is reused, so a failed remove goes unreported and
        // the rename error is thrown.
        fs::remove(temp, ec);
        throw std::runtime_error(path.string() + ": cannot rename into place");
    }
}

void putBE32(Bytes& out, uint32_t v) {
    // Shifts 24, 16, 8, 0 emit the high byte first: 0x01020304 appends 01 02 03 04, while putLE32
    // appends 04 03 02 01.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void putBE16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void putLE32(Bytes& out, uint32_t v) {
    for (int s = 0; s <= 24; s += 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void putLE16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace assetgen
