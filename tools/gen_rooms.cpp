// Draws every room's picture, "pics/<room>.pic", from its master room file,
// with the doors of every exit that any version of the room has (the picture
// is not replaced when a story step copies a version over the room). The
// first room's picture is also the play window's own background,
// "res/mygame.png".
//
//   korvath_gen_rooms <levels folder> <game folder>
#include <iostream>
#include <map>

#include "assetgen/png.h"
#include "assetgen/roompaint.h"
#include "assetgen/roomplan.h"
#include "assetgen/roomscan.h"

namespace fs = std::filesystem;
using namespace assetgen;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: korvath_gen_rooms <levels folder> <game folder>\n";
        return 2;
    }
    try {
        const fs::path levels = argv[1], game = argv[2];
        const std::vector<ScannedRoom> rooms = scanRooms(levels);
        std::map<std::string, const korvath::RoomFile*> masters;
        std::map<std::string, std::vector<const korvath::RoomFile*>> versions;
        for (const ScannedRoom& r : rooms) {
            if (r.extension == ".mst")
                masters[r.stem] = &r.room;
            else
                versions[r.stem].push_back(&r.room);
        }
        korvath::RoomRules rules;
        for (const auto& [stem, room] : masters) {
            std::vector<const korvath::RoomFile*> all = {room};
            all.insert(all.end(), versions[stem].begin(), versions[stem].end());
            const Canvas picture = paintRoom(stem, *room, planRoom(rules, all));
            writePng(game / "pics" / (stem + ".pic"), picture, false);
            if (stem == "map1-1") writePng(game / "res" / "mygame.png", picture, false);
        }
        if (!masters.count("map1-1")) {
            // Without room files yet, the play window still needs a background.
            korvath::RoomFile bare;
            bare.music = "town";
            bare.topbound = 240, bare.bottombound = 5760, bare.leftbound = 240,
            bare.rightbound = 8760;
            bare.entryutop = bare.entrydtop = bare.entryrtop = bare.entryltop = 2880;
            bare.entryuleft = bare.entrydleft = bare.entryrleft = bare.entrylleft = 4440;
            writePng(game / "res" / "mygame.png",
                     paintRoom("map1-1", bare, planRoom(rules, {&bare})), false);
        }
    } catch (const std::exception& e) {
        std::cerr << "korvath_gen_rooms: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
