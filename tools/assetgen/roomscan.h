#pragma once
// Reads every room file of the levels folder that the generators draw from:
// the masters (".mst") and the story versions (".da1", ".da2").
#include <filesystem>
#include <string>
#include <vector>

#include "playwindow/roomfile.h"

namespace assetgen {

struct ScannedRoom {
    std::string stem;       // "map1-1"
    std::string extension;  // ".mst", ".da1" or ".da2"
    korvath::RoomFile room;
};

// Sorted by file name so the output never depends on the folder's order.
// A missing folder gives no rooms; a file that does not parse throws
// std::runtime_error with the reader's message (file and line).
std::vector<ScannedRoom> scanRooms(const std::filesystem::path& levels);

}  // namespace assetgen
