// Exits: whether the hero stands on an exit line, and the change into the
// room behind it.
#include "playwindow/mygame.h"

namespace {

// Rooms entered from these rooms place the hero by another side than the
// exit's own.
struct Arrival {
    const char* room;
    const char* from;
    const char* side;
};
constexpr Arrival kArrivals[] = {
    {"sh1-1.dat", "map1-3.dat", "U"},   {"city1-1.dat", "map2-3.dat", "D"},
    {"skeep1.dat", "map1-6.dat", "U"},  {"sh4-1.dat", "map3-2.dat", "U"},
    {"city2-1.dat", "map2-5.dat", "D"}, {"sh3-1.dat", "map4-6.dat", "U"},
    {"sh5-1.dat", "map6-1.dat", "U"},   {"city3-1.dat", "map7-3.dat", "D"},
    {"sh2-8.dat", "map5-3.dat", "L"},   {"room3.dat", "map9-1.dat", "U"},
    {"level1a.dat", "map9-6.dat", "D"},
};

constexpr int kTestedExits = 10;  // exits 0..9; the others are kept but never taken

}  // namespace

int Mygame::fncnplace() {
    exitindex = 0;
    int result = 0;
    for (loopindex = 0; loopindex < kTestedExits; ++loopindex) {
        const int j = loopindex;
        if (exitlow[j] == 0 && exitline[j] == 0 && exithigh[j] == 0) continue;
        bool on = false;
        if (exitdir[j] == "D" || exitdir[j] == "U") {
            on = hero.Top == exitline[j] && hero.Left >= exitlow[j] && hero.Left <= exithigh[j];
        } else if (exitdir[j] == "R" || exitdir[j] == "L") {
            on = hero.Left == exitline[j] && hero.Top >= exitlow[j] && hero.Top <= exithigh[j];
        }
        if (on) {
            result = 1;  // a later exit wins
            exitindex = j;
        }
    }
    return result;
}

std::optional<korvath::RoomFile> Mygame::checkNextRoom(const std::string& target,
                                                       platform::PicturePtr& picture,
                                                       std::string& error) const {
    if (!platform::GameFolder::isPlainName(target)) {
        error = "the exit leads to \"" + target + "\", which is not a plain file name";
        return std::nullopt;
    }
    auto room = loadRoom(target + ".dat", error);
    if (!room) return std::nullopt;
    const std::string pic = "\\pics\\" + target + ".pic";
    picture = app().gamePicture(pic);
    if (!picture) {
        error = "cannot find or read the room picture \"" + pic + "\"";
        return std::nullopt;
    }
    return room;
}

void Mygame::placeArrival(const std::string& side) {
    std::string arrival = side;
    for (const Arrival& a : kArrivals)
        if (roomfile == a.room && prevroomfile == a.from) arrival = a.side;
    struct Entry {
        const char* side;
        int top, left;
    };
    for (const Entry& e : {Entry{"R", entryrtop, entryrleft}, Entry{"D", entrydtop, entrydleft},
                           Entry{"U", entryutop, entryuleft}, Entry{"L", entryltop, entrylleft}}) {
        if (arrival == e.side) {
            hero.Top = e.top;
            hero.Left = e.left;
        }
    }
}

void Mygame::nextroom(int which) {
    if (which != 1) return;
    // The player has been told that this exit is closed; nothing is read again
    // while he stays on it.
    if (refusedExit == exitindex) return;
    auto refuse = [this](const std::string& why) {
        refusedExit = exitindex;
        app().messageBox("Korvath",
                         "The way on is closed: the next room cannot be entered.\n\n" + why,
                         platform::Icon::Exclamation);
    };

    const std::string target = exittarget[exitindex];
    platform::PicturePtr picture;
    std::string error;
    const auto checked = checkNextRoom(target, picture, error);
    if (!checked) return refuse(error);

    // The room being left goes back to its file, unless the story has just
    // put another version of it there.
    prevroomfile = roomfile;
    const std::string side = exitdir[exitindex];
    if (!roomFileReplaced) {
        error = writeRoom();
        if (!error.empty()) return refuse("the room being left cannot be saved: " + error);
    }
    roomFileReplaced = false;

    for (int k = 1; k <= 25; ++k) objstate[k] = "";
    oldmusicname = musicname;
    anim2.setEnabled(false);
    destroyObjects();
    setPicture(picture);

    // Read again from disk: an exit back into the same room finds what was
    // just written.
    roomfile = target + ".dat";
    blockindex = 0;
    exitindexload = 0;
    objindexload = 1;
    objloaded = 1;
    wallindexload = 1;
    const auto room = loadRoom(error);
    commitRoom(room ? *room : *checked);
    for (int k = 1; k <= 25; ++k) {
        hitcount[k] = 0;
        wandercount[k] = 0;
    }
    for (loopindex = exitindexload; loopindex <= 10; ++loopindex) {
        exittarget[loopindex].clear();
        exitdir[loopindex].clear();
        exitline[loopindex] = 0;
        exitlow[loopindex] = 0;
        exithigh[loopindex] = 0;
    }
    createObjects();

    placeArrival(side);

    if (musicname != oldmusicname) MMControl1.Command("stop");
    refusedExit = -1;
}
