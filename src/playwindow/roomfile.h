#pragma once
// The room file: one room's music, bounds, entry points, walls, objects and
// exits, one item per line, in a fixed order. Read when the hero enters a room,
// written back when he leaves it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

struct WallRecord {
    std::string name;  // a label only
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const WallRecord&) const = default;
};

struct ObjectRecord {
    std::string sprite, kind;
    int top = 0, left = 0;
    bool operator==(const ObjectRecord&) const = default;
};

struct ExitRecord {
    std::string target, side;
    int line = 0, low = 0, high = 0;
    bool operator==(const ExitRecord&) const = default;
};

struct RoomFile {
    std::string music;
    int block = 0;  // kept and written back unchanged
    int topbound = 0, bottombound = 0, leftbound = 0, rightbound = 0;
    int entryutop = 0, entryuleft = 0, entrydtop = 0, entrydleft = 0;
    int entryrtop = 0, entryrleft = 0, entryltop = 0, entrylleft = 0;
    std::vector<WallRecord> walls;
    std::vector<ObjectRecord> objects;
    std::vector<ExitRecord> exits;
    bool operator==(const RoomFile&) const = default;
};

constexpr int kMaxWalls = 25, kMaxObjects = 25, kMaxExits = 26;

struct RoomFileResult {
    std::optional<RoomFile> room;
    std::string error;  // empty on success; otherwise "<file>, line <n>: <what is wrong>"
};

// Reads exactly one room block; only blank lines may follow it. On any fault
// the result holds no room and one message naming the file and the line.
RoomFileResult parseRoomFile(std::string_view text, std::string_view fileName);

// One item per line, "\n" line ends, a final line end. A text item that holds
// a comma, begins or ends with a blank or ends with a carriage return is
// written in double quotes, so that reading the result gives the same room back.
std::string formatRoomFile(const RoomFile& room);

}  // namespace korvath
