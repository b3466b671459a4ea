/*
 * Collects the room files of a levels folder: the regular files ending ".mst", ".da1" or ".da2",
 * sorted by path, each read and parsed into its stem, extension and room. The first read or parse
 * failure stops the scan by throwing.
 */
#include "assetgen/roomscan.h"

#include <algorithm>
#include <stdexcept>

#include "platform/gamefolder.h"

namespace assetgen {

std::vector<ScannedRoom> scanRooms(const std::filesystem::path& levels) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // ec takes any error here, so a missing folder gives an empty list instead of an exception.
    if (!fs::is_directory(levels, ec)) return {};
    for (const auto& entry : fs::directory_iterator(levels)) {
        const std::string ext = entry.path().extension().string();
        // Extensions are compared case-sensitively.
        if (entry.is_regular_file() && (ext == ".mst" || ext == ".da1" || ext == ".da2"))
            files.push_back(entry.path());
    }
    // All paths share the folder, so this sorts by file name: "map1-1.da1" comes before
    // "map1-1.mst".
    std::sort(files.begin(), files.end());
    std::vector<ScannedRoom> rooms;
    for (const fs::path& file : files) {
        std::string error;
        const auto text = platform::readWholeFile(file, platform::kRoomFileLimit, &error);
        // Files over kRoomFileLimit fail like unreadable ones, throwing the reader's message.
        if (!text) throw std::runtime_error(error);
        const std::string name = file.filename().string();
        korvath::RoomFileResult result = korvath::parseRoomFile(*text, name);
        if (!result.room) throw std::runtime_error(result.error);
        rooms.push_back({file.stem().string(), file.extension().string(), std::move(*result.room)});
    }
    return rooms;
}

}  // namespace assetgen
