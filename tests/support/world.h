#pragma once
// The shipped sample world as the data checks see it: the hero's movement
// rules on the room files, and the world's rooms, lists and story read from
// the source game folder (generated files come from the staged folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "platform/gamefolder.h"
#include "platform/listitems.h"
#include "playwindow/roomfile.h"

namespace korvath::worldcheck {

namespace fs = std::filesystem;

inline const fs::path kSourceGame = fs::path(KORVATH_FIXTURES).parent_path().parent_path() / "game";
inline const fs::path kStageGame = fs::path(KORVATH_STAGE_DIR);

inline constexpr int kGrid = 120;
inline constexpr int kTestedExits = 10;  // only exits 0..9 are ever taken
inline const char* const kFirstRoom = "map1-1";
inline constexpr int kStartTop = 3960, kStartLeft = 7560;

using platform::readWholeFile;

inline void expectNoFaults(const std::vector<std::string>& faults) {
    for (const auto& f : faults) ADD_FAILURE() << f;
}

inline std::string stemOf(const std::string& fileName) {
    return fs::path(fileName).stem().string();
}

// ---------------------------------------------------------------------------
// The hero's movement rules, as the play window applies them.

struct Pos {
    int top = 0, left = 0;
    auto operator<=>(const Pos&) const = default;
};

inline std::string str(Pos p) {
    return "Top " + std::to_string(p.top) + ", Left " + std::to_string(p.left);
}

inline bool oneOf(int dirn, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), dirn) != codes.end();
}

// 1 when the room's bounds or walls forbid a step in direction dirn from p.
inline bool wallcheck(const RoomFile& r, int dirn, Pos p) {
    bool blocked = false;
    switch (dirn) {
        case 8:
            blocked = p.top == r.topbound;
            break;
        case 2:
            blocked = p.top == r.bottombound;
            break;
        case 4:
            blocked = p.left == r.leftbound;
            break;
        case 6:
            blocked = p.left == r.rightbound;
            break;
        case 7:
            blocked = p.top == r.topbound || p.left == r.leftbound;
            break;
        case 9:
            blocked = p.top == r.topbound || p.left == r.rightbound;
            break;
        case 1:
            blocked = p.top == r.bottombound || p.left == r.leftbound;
            break;
        case 3:
            blocked = p.top == r.bottombound || p.left == r.rightbound;
            break;
        default:
            break;
    }
    for (const auto& w : r.walls) {
        const bool acrossX = w.x1 <= p.left && p.left <= w.x2;
        const bool acrossY = w.y1 <= p.top && p.top <= w.y2;
        const bool yEnd = p.top == w.y1 || p.top == w.y2;
        if (acrossX && p.top == w.y1 && oneOf(dirn, {1, 2, 3}) && p.left != w.x2) blocked = true;
        if (acrossX && p.top == w.y2 && oneOf(dirn, {8, 7, 9}) && p.left != w.x2) blocked = true;
        if (acrossY && p.left == w.x1 && oneOf(dirn, {9, 6, 3}) && !yEnd) blocked = true;
        if (acrossY && p.left == w.x2 && oneOf(dirn, {4, 7, 1}) && !yEnd) blocked = true;
    }
    return blocked;
}

struct Step {
    int dirn;
    int dtop, dleft;             // the step itself
    int probeLeft;               // object Left - hero Left that the probe looks at
    std::vector<int> probeTops;  // object Top - hero Top
};

inline const std::vector<Step> kSteps = {
    {8, -kGrid, 0, 0, {-240}},
    {2, kGrid, 0, 0, {240}},
    {4, 0, -kGrid, -kGrid, {0, kGrid, -kGrid}},
    {6, 0, kGrid, kGrid, {0, kGrid, -kGrid}},
    {9, -kGrid, kGrid, kGrid, {-240, -kGrid, 0}},
    {3, kGrid, kGrid, kGrid, {240, kGrid, 0}},
    {7, -kGrid, -kGrid, -kGrid, {-240, -kGrid, 0}},
    {1, kGrid, -kGrid, -kGrid, {240, kGrid, 0}},
};

inline bool isStraight(int dirn) {
    return dirn == 2 || dirn == 4 || dirn == 6 || dirn == 8;
}
inline bool isCharacter(const std::string& kind) {
    return kind == "still" || kind == "wander";
}

// The objects that stop the hero (and that he reaches by bumping into them):
// items and characters on a straight step, characters only on a diagonal one.
inline bool stopsHero(const ObjectRecord& o, int dirn) {
    return isCharacter(o.kind) || (isStraight(dirn) && o.kind == "object");
}

inline bool isExitTaken(const ExitRecord& e) {
    return e.line != 0 || e.low != 0 || e.high != 0;
}

// The exit the hero stands on, the highest-numbered of exits 0..9, or -1.
inline int exitAt(const RoomFile& r, Pos p) {
    int found = -1;
    for (int j = 0; j < std::min<int>(kTestedExits, static_cast<int>(r.exits.size())); ++j) {
        const auto& e = r.exits[static_cast<size_t>(j)];
        if (!isExitTaken(e)) continue;
        bool on = false;
        if (e.side == "U" || e.side == "D") {
            on = p.top == e.line && e.low <= p.left && p.left <= e.high;
        } else if (e.side == "L" || e.side == "R") {
            on = p.left == e.line && e.low <= p.top && p.top <= e.high;
        }
        if (on) found = j;
    }
    return found;
}

struct Walk {
    std::set<int> exits;       // exits stepped onto
    std::set<size_t> objects;  // objects bumped into
    std::optional<Pos> outside;
};

// Every square the hero can walk to from start, with every object standing
// where the room file puts it and items left in place (picking one up only
// opens more ways). An exit line ends the walk there: the hero leaves.
inline Walk walkFrom(const RoomFile& r, Pos start) {
    Walk walk;
    if (int e = exitAt(r, start); e >= 0) {
        walk.exits.insert(e);
        return walk;
    }
    std::set<Pos> seen = {start};
    std::queue<Pos> todo;
    todo.push(start);
    while (!todo.empty()) {
        const Pos p = todo.front();
        todo.pop();
        for (const auto& s : kSteps) {
            const bool blocked = wallcheck(r, s.dirn, p);
            bool stopped = false;
            for (size_t i = 0; i < r.objects.size(); ++i) {
                const auto& o = r.objects[i];
                if (!stopsHero(o, s.dirn) || o.left - p.left != s.probeLeft) continue;
                const int dtop = o.top - p.top;
                if (std::find(s.probeTops.begin(), s.probeTops.end(), dtop) == s.probeTops.end())
                    continue;
                walk.objects.insert(i);
                stopped = true;
            }
            if (blocked || stopped) continue;
            const Pos next{p.top + s.dtop, p.left + s.dleft};
            if (next.top < r.topbound || next.top > r.bottombound || next.left < r.leftbound ||
                next.left > r.rightbound) {
                if (!walk.outside) walk.outside = next;
                continue;
            }
            if (!seen.insert(next).second) continue;
            if (int e = exitAt(r, next); e >= 0) {
                walk.exits.insert(e);
            } else {
                todo.push(next);
            }
        }
    }
    return walk;
}

struct Start {
    std::string name;
    Pos pos;
};

inline std::vector<Start> entryPoints(const RoomFile& r) {
    return {{"the U entry", {r.entryutop, r.entryuleft}},
            {"the D entry", {r.entrydtop, r.entrydleft}},
            {"the R entry", {r.entryrtop, r.entryrleft}},
            {"the L entry", {r.entryltop, r.entrylleft}}};
}

inline bool insideWall(const RoomFile& r, Pos p, std::string& wallName) {
    for (const auto& w : r.walls) {
        if (w.x1 <= p.left && p.left <= w.x2 && w.y1 <= p.top && p.top <= w.y2) {
            wallName = w.name;
            return true;
        }
    }
    return false;
}

// Everything wrong with one room's layout: numbers off the grid, doors off
// the room's edge, things standing on a door line or in a wall, and exits,
// items and characters the hero cannot walk to from every place he starts at.
inline std::vector<std::string> layoutFaults(const std::string& file, const RoomFile& r,
                                             const std::vector<Start>& starts) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(file + ": " + what); };

    std::vector<std::pair<std::string, int>> numbers = {{"top bound", r.topbound},
                                                        {"bottom bound", r.bottombound},
                                                        {"left bound", r.leftbound},
                                                        {"right bound", r.rightbound}};
    for (const auto& s : entryPoints(r)) {
        numbers.push_back({s.name + " Top", s.pos.top});
        numbers.push_back({s.name + " Left", s.pos.left});
    }
    for (const auto& w : r.walls) {
        for (int v : {w.x1, w.y1, w.x2, w.y2}) numbers.push_back({"wall " + w.name, v});
    }
    for (const auto& o : r.objects) {
        numbers.push_back({"object " + o.sprite + " Top", o.top});
        numbers.push_back({"object " + o.sprite + " Left", o.left});
    }
    for (const auto& e : r.exits) {
        for (int v : {e.line, e.low, e.high}) numbers.push_back({"exit to " + e.target, v});
    }
    for (const auto& [what, v] : numbers) {
        if (v % kGrid != 0) fault(what + " " + std::to_string(v) + " is off the 120 grid");
    }

    for (size_t j = 0; j < r.exits.size(); ++j) {
        const auto& e = r.exits[j];
        const std::string name = "exit " + std::to_string(j) + " to " + e.target;
        if (j >= kTestedExits) fault(name + " is never taken (only exits 0..9 are)");
        if (!isExitTaken(e)) fault(name + " has line, low and high 0 and is never taken");
        const std::map<std::string, int> edge = {
            {"U", r.topbound}, {"D", r.bottombound}, {"L", r.leftbound}, {"R", r.rightbound}};
        const auto it = edge.find(e.side);
        if (it == edge.end()) {
            fault(name + " has the side \"" + e.side + "\", not U, D, L or R");
        } else if (e.line != it->second) {
            fault(name + " lies on line " + std::to_string(e.line) + ", not on the room's " +
                  e.side + " edge " + std::to_string(it->second));
        }
        if (e.low > e.high) fault(name + " has its range upside down");
    }

    std::vector<Start> places = entryPoints(r);
    places.insert(places.end(), starts.begin(), starts.end());
    for (size_t i = 0; i < r.objects.size(); ++i) {
        places.push_back({"object " + std::to_string(i + 1) + " (" + r.objects[i].sprite + ")",
                          {r.objects[i].top, r.objects[i].left}});
    }
    for (const auto& place : places) {
        std::string wall;
        if (int e = exitAt(r, place.pos); e >= 0) {
            fault(place.name + " at " + str(place.pos) + " stands on exit " + std::to_string(e));
        }
        if (insideWall(r, place.pos, wall)) {
            fault(place.name + " at " + str(place.pos) + " stands in wall " + wall);
        }
    }

    std::vector<Start> walkStarts = entryPoints(r);
    walkStarts.insert(walkStarts.end(), starts.begin(), starts.end());
    for (const auto& start : walkStarts) {
        const Walk walk = walkFrom(r, start.pos);
        const std::string from = " from " + start.name;
        if (walk.outside)
            fault("the hero walks out of the room bounds to " + str(*walk.outside) + from);
        for (size_t j = 0; j < std::min<size_t>(kTestedExits, r.exits.size()); ++j) {
            if (isExitTaken(r.exits[j]) && !walk.exits.contains(static_cast<int>(j))) {
                fault("cannot reach exit " + std::to_string(j) + " to " + r.exits[j].target + from);
            }
        }
        for (size_t i = 0; i < r.objects.size(); ++i) {
            const auto& o = r.objects[i];
            if ((o.kind == "object" || isCharacter(o.kind)) && !walk.objects.contains(i)) {
                fault("cannot reach object " + std::to_string(i + 1) + " (" + o.sprite + ")" +
                      from);
            }
        }
    }
    return faults;
}

// ---------------------------------------------------------------------------
// The shipped world.

struct StoryStep {
    int n;
    const char* version;  // nullptr: the step copies no file
    const char* room;
    const char* poster;  // "key" or "gem" picked up, or the character spoken to
};

inline const std::vector<StoryStep> kStory = {
    {1, "map1-3.da1", "map1-3", "shop"},   {2, "sh1-9.da1", "sh1-9", "key"},
    {3, "map1-6.da1", "map1-6", "gem"},    {4, "map2-5.da1", "map2-5", "gem"},
    {5, nullptr, nullptr, "lou"},          {6, "sh4-11.da1", "sh4-11", "key"},
    {7, "map6-1.da1", "map6-1", "gem"},    {8, "sh5-5.da1", "sh5-5", "key"},
    {9, "sh5-4.da1", "sh5-4", "key"},      {10, "sh5-10.da1", "sh5-10", "key"},
    {11, "map7-3.da1", "map7-3", "gem"},   {12, "map4-6.da1", "map4-6", "ind"},
    {13, "map5-3.da1", "map5-3", "gem"},   {14, "sh2-11.da1", "sh2-11", "key"},
    {15, "map9-1.da1", "map9-1", "gem"},   {16, "map9-6.da1", "map9-6", "subgood"},
    {17, "level1c.da1", "level1c", "key"}, {18, "level1c.da2", "level1c", "key"},
    {19, "level1d.da1", "level1d", "key"}, {20, "level1j.da1", "level1j", "key"},
};

inline const char* const kFinalBoss = "lboss";

// The words the story's characters answer to.
inline const std::map<std::string, std::string> kStoryWords = {
    {"shop", "HERO"}, {"lou", "GUNGA"}, {"ind", "VIOLENT"}, {"subgood", "END"}};
inline const std::set<std::string> kInnkeepers = {"innk", "innk2", "innk3"};
inline const char* const kCheatPhrase = "GO ON STAY";

inline std::vector<std::string> readList(const fs::path& path, std::vector<std::string>& faults) {
    std::vector<std::string> names;
    const auto text = readWholeFile(path);
    if (!text) {
        faults.push_back(path.filename().string() + " is missing");
        return names;
    }
    const auto lines = platform::splitLines(*text);
    const auto items = platform::splitListItems(*text);
    for (const auto& item : items) names.push_back(item.text);
    if (items.size() != lines.size() || !std::equal(lines.begin(), lines.end(), names.begin())) {
        faults.push_back(path.filename().string() +
                         ": every line must be one name read back unchanged");
    }
    return names;
}

struct World {
    std::vector<std::string> masters, working;  // file names, paired by position
    std::map<std::string, RoomFile> rooms;      // by file name, every file that parses
    std::vector<std::string> faults;            // lists missing, files not parsing

    const RoomFile* room(const std::string& file) const {
        const auto it = rooms.find(file);
        return it == rooms.end() ? nullptr : &it->second;
    }
};

inline const World& world() {
    static const World w = [] {
        World w;
        w.masters = readList(kSourceGame / "mainlst.lst", w.faults);
        w.working = readList(kSourceGame / "filel0.lst", w.faults);
        std::vector<std::string> files = w.masters;
        files.insert(files.end(), w.working.begin(), w.working.end());
        for (const auto& s : kStory) {
            if (s.version) files.push_back(s.version);
        }
        for (const auto& file : files) {
            const auto text = readWholeFile(kSourceGame / "levels" / file);
            if (!text) {
                w.faults.push_back("levels/" + file + " is missing");
                continue;
            }
            auto result = parseRoomFile(*text, file);
            if (result.room) {
                w.rooms[file] = *result.room;
            } else {
                w.faults.push_back(result.error);
            }
        }
        return w;
    }();
    return w;
}

}  // namespace korvath::worldcheck
