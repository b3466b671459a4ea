// The room model: reading a room file into the play window, writing it back
// when the room is left, and making and destroying the room's objects.
#include "playwindow/mygame.h"

// Reads the room named by roomfile. The two-argument overload describes how error is filled.
std::optional<korvath::RoomFile> Mygame::loadRoom(std::string& error) const {
    return loadRoom(roomfile, error);
}

// If the file cannot be read, error holds the reader's message and no room comes back. Otherwise
// error takes the parser's message, which is empty exactly when a room is returned. The parser
// gets the full path so that its messages name it.
std::optional<korvath::RoomFile> Mygame::loadRoom(const std::string& file,
                                                  std::string& error) const {
    const std::string path = "\\levels\\" + file;
    auto text = app().folder().readText(path, &error);
    if (!text) return std::nullopt;
    korvath::RoomFileResult result = korvath::parseRoomFile(*text, path);
    error = result.error;
    return std::move(result.room);
}

// Copies a parsed room into the play window's fields. Walls and objects go to 1-based slots, so
// room.walls[0] lands at index 1, while exits keep 0-based slots.
void Mygame::commitRoom(const korvath::RoomFile& room) {
    musicname = room.music;
    blockflag[static_cast<size_t>(blockindex)] = room.block;
    topbound = room.topbound;
    bottombound = room.bottombound;
    leftbound = room.leftbound;
    rightbound = room.rightbound;
    entryutop = room.entryutop;
    entryuleft = room.entryuleft;
    entrydtop = room.entrydtop;
    entrydleft = room.entrydleft;
    entryrtop = room.entryrtop;
    entryrleft = room.entryrleft;
    entryltop = room.entryltop;
    entrylleft = room.entrylleft;

    wallcount = static_cast<int>(room.walls.size());
    for (wallindexload = 1; wallindexload <= wallcount; ++wallindexload) {
        const korvath::WallRecord& w = room.walls[wallindexload - 1];
        wallname[wallindexload] = w.name;
        walla[wallindexload] = w.x1;
        wallc[wallindexload] = w.y1;
        wallb[wallindexload] = w.x2;
        walld[wallindexload] = w.y2;
    }

    objcount = static_cast<int>(room.objects.size());
    for (int i = 1; i <= objcount; ++i) {
        const korvath::ObjectRecord& o = room.objects[i - 1];
        objsprite[i] = o.sprite;
        objname[i] = o.kind;
        objtop[i] = o.top;
        objleft[i] = o.left;
    }
    // The next free object slot: after three objects it is 4.
    objindexload = objcount + 1;

    // The exit count and block flag are stored in the blockindex slot, and blockindex moves on by
    // one at the end, so each commit fills the next slot.
    exitcount[static_cast<size_t>(blockindex)] = static_cast<int>(room.exits.size());
    for (exitindexload = 0; exitindexload < static_cast<int>(room.exits.size()); ++exitindexload) {
        const korvath::ExitRecord& e = room.exits[exitindexload];
        exittarget[exitindexload] = e.target;
        exitdir[exitindexload] = e.side;
        exitline[exitindexload] = e.line;
        exitlow[exitindexload] = e.low;
        exithigh[exitindexload] = e.high;
    }
    blockindex += 1;
}

// Returns an empty string on success, otherwise the writer's error message.
std::string Mygame::writeRoom() {
    // An object is written back only if it is not TAKEN and its hitcount is not 4; any other
    // object is left out of the room file.
    auto kept = [this](int i) { return objstate[i] != "TAKEN" && hitcount[i] != 4; };
    objloopend = objcount;
    keptobjects = 0;
    for (int i = 1; i <= objcount; ++i)
        if (kept(i)) ++keptobjects;

    korvath::RoomFile room;
    room.music = musicname;
    room.block = blockflag[0];
    room.topbound = topbound;
    room.bottombound = bottombound;
    room.leftbound = leftbound;
    room.rightbound = rightbound;
    room.entryutop = entryutop;
    room.entryuleft = entryuleft;
    room.entrydtop = entrydtop;
    room.entrydleft = entrydleft;
    room.entryrtop = entryrtop;
    room.entryrleft = entryrleft;
    room.entryltop = entryltop;
    room.entrylleft = entrylleft;
    for (int k = 1; k <= wallcount; ++k)
        room.walls.push_back({wallname[k], walla[k], wallc[k], wallb[k], walld[k]});
    // The file's positions, not where the objects walked to.
    for (int i = 1; i <= objcount; ++i)
        if (kept(i)) room.objects.push_back({objsprite[i], objname[i], objtop[i], objleft[i]});
    for (int j = 0; j < exitcount[0]; ++j)
        room.exits.push_back({exittarget[j], exitdir[j], exitline[j], exitlow[j], exithigh[j]});

    std::string error;
    if (!app().folder().writeText("\\levels\\" + roomfile, korvath::formatRoomFile(room), &error))
        return error;
    return {};
}

// Loads images and projectiles for slots objloaded through objcount and leaves objloaded one past
// the last. With objcount 3 and objloaded 1 it loads slots 1, 2 and 3 and stops at 4; a later call
// loads only objects added since.
void Mygame::createObjects() {
    while (objloaded < objcount + 1) {
        const int i = objloaded;
        platform::Image& image = Image2.load(i);
        projectile2.load(i);
        projectile3.load(i);
        image.Visible = true;
        image.Enabled = true;
        // Each object shows \char\<sprite>.spr at the position its room record gave.
        image.loadPicture("\\char\\" + objsprite[i] + ".spr");
        image.Top = objtop[i];
        image.Left = objleft[i];
        ++objloaded;
    }
}

// Unloads every slot that createObjects loaded, clearing each picture before its unload. Resetting
// objloaded to 1 lets the next createObjects start again at slot 1.
void Mygame::destroyObjects() {
    for (unloadindex = 1; unloadindex <= objloaded - 1; ++unloadindex) {
        Image2[unloadindex].loadPicture("");
        Image2.unload(unloadindex);
        projectile2.unload(unloadindex);
        projectile3.unload(unloadindex);
        weapon2t.setEnabled(false);
        weapon3t.setEnabled(false);
    }
    // No timer may walk elements that are gone.
    objloaded = 1;
}
