/*
 * Runs the play window's real game headless in a scratch folder and asks its own routines the
 * walking questions. The constructor writes a bare room file, starts the headless window and keeps
 * a pointer to its loaded game; `enter` then loads a room's walls, exits and objects into that
 * game. Each probe moves the hero image to a square and calls the game's wall, object, exit or
 * arrival routine, so answers always refer to the last room entered. The hero is left wherever the
 * last probe put him.
 */
#include "roomrules.h"

#include <random>
#include <stdexcept>
#include <string>

#include "platform/gamefolder.h"
#include "platform/headless/headless.h"
#include "playwindow/mygame.h"

namespace korvath {

namespace fs = std::filesystem;

// Built once on first call, keeping each of `Mygame::heroMoves` in its order.
const std::vector<HeroStep>& heroSteps() {
    static const std::vector<HeroStep> steps = [] {
        std::vector<HeroStep> out;
        for (const Mygame::HeroMove& m : Mygame::heroMoves)
            out.push_back({m.dirn, m.dleft, m.dtop});
        return out;
    }();
    return steps;
}

RoomRules::RoomRules() {
    std::random_device rd;
    // Two random draws in the name make separate instances unlikely to share a folder.
    scratch_ = fs::temp_directory_path() /
               ("korvath-rules-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(scratch_ / "levels");
    // A room file with music set to "none", so the headless window starts on a level folder
    // holding one bare room.
    RoomFile bare;
    bare.music = "none";
    std::string error;
    if (!platform::atomicWrite(scratch_ / "levels" / "map1-1.dat", formatRoomFile(bare), &error))
        throw std::runtime_error(error);
    headless_ = std::make_unique<platform::headless::Headless>(scratch_);
    headless_->app().dispatch([this] { game_ = &headless_->app().ensureLoaded<Mygame>(); });
}

RoomRules::~RoomRules() {
    // The window goes first, so its files are no longer in use when the folder is removed.
    headless_.reset();
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

void RoomRules::enter(const RoomFile& room) {
    Mygame& g = *game_;
    g.destroyObjects();
    // Load counters go back to their start values before the room is committed: exits count from
    // 0, objects and walls from 1.
    g.blockindex = 0;
    g.exitindexload = 0;
    g.objindexload = 1;
    g.wallindexload = 1;
    g.commitRoom(room);
    // Exit slots past those this room filled are cleared, so a previous room's exits cannot match.
    for (int j = g.exitindexload; j <= kMaxExits - 1; ++j) {
        g.exittarget[j].clear();
        g.exitdir[j].clear();
        g.exitline[j] = g.exitlow[j] = g.exithigh[j] = 0;
    }
    g.objstate.fill("");
    g.hitcount.fill(0);
    g.createObjects();
}

void RoomRules::place(Square at) {
    game_->hero.Top = at.top;
    game_->hero.Left = at.left;
}

bool RoomRules::blocked(Square at, int dirn) {
    place(at);
    return game_->wallcheck(dirn, game_->hero) != 0;
}

// The probe, with every item it picks up put back.
int RoomRules::collide(int dirn) {
    Mygame& g = *game_;
    const int result = g.objcollide(dirn);
    // Game object slots run from 1 to objloaded - 1; slot i holds the file's object i - 1.
    for (int i = 1; i < g.objloaded; ++i) {
        if (g.objstate[i] != "TAKEN") continue;
        g.objstate[i].clear();
        g.Image2[i].Visible = true;
        g.Image2[i].Enabled = true;
    }
    return result;
}

std::vector<size_t> RoomRules::inFront(Square at, int dirn) {
    place(at);
    std::vector<size_t> found;
    // One test with all objects enabled first; only if something stops the step is each object
    // tried alone. With three objects, slots 1 to 3 give indices 0 to 2.
    if (collide(dirn) == 0) return found;
    // Which ones: each object on its own, the others disabled.
    Mygame& g = *game_;
    for (int i = 1; i < g.objloaded; ++i) {
        for (int k = 1; k < g.objloaded; ++k) g.Image2[k].Enabled = k == i;
        if (collide(dirn) != 0) found.push_back(static_cast<size_t>(i - 1));
    }
    for (int k = 1; k < g.objloaded; ++k) g.Image2[k].Enabled = true;
    return found;
}

int RoomRules::exitAt(Square at) {
    place(at);
    return game_->fncnplace() == 1 ? game_->exitindex : -1;
}

std::vector<std::pair<Square, int>> RoomRules::exitSquares() {
    std::vector<std::pair<Square, int>> out;
    // Tops run 0 to 6000 (6000 + 480 ≤ 6495) and lefts 0 to 9000 (9000 + 480 = 9480).
    for (int top = 0; top + kHeroSize <= kRoomHeightTwips; top += 120)
        for (int left = 0; left + kHeroSize <= kRoomWidthTwips; left += 120)
            if (int e = exitAt({top, left}); e >= 0) out.push_back({{top, left}, e});
    return out;
}

Square RoomRules::arrival(const std::string& stem, const std::string& fromStem,
                          const std::string& side) {
    Mygame& g = *game_;
    // Room names are put back afterwards; the hero's new place is not.
    const std::string room = g.roomfile, left = g.prevroomfile;
    g.roomfile = stem + ".dat";
    g.prevroomfile = fromStem + ".dat";
    g.placeArrival(side);
    g.roomfile = room;
    g.prevroomfile = left;
    return {g.hero.Top, g.hero.Left};
}

}  // namespace korvath
