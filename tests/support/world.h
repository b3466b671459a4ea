#pragma once
// The shipped sample world as the data checks see it: the room files walked
// by the play window's own rules, and the world's rooms, lists and story read from
// the source game folder (generated files come from the staged folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gamefolder.h"
#include "platform/listitems.h"
#include "playwindow/roomfile.h"
#include "roomrules/roomrules.h"

namespace korvath::worldcheck {

namespace fs = std::filesystem;

inline const fs::path kSourceGame = fs::path(KORVATH_FIXTURES).parent_path().parent_path() / "game";
inline const fs::path kStageGame = fs::path(KORVATH_STAGE_DIR);

inline constexpr int kGrid = 120;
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
// Walking a room by the play window's own rules, asked headless.

using Pos = Square;

inline std::string str(Pos p) {
    return "Top " + std::to_string(p.top) + ", Left " + std::to_string(p.left);
}

inline RoomRules& rules() {
    static RoomRules r;
    return r;
}

inline uint64_t squareKey(Pos p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.top)) << 32) |
           static_cast<uint32_t>(p.left);
}

// One room in the play window (one at a time), each answer of its rules
// asked once however many walks pass that way.
class RoomWalk {
public:
    explicit RoomWalk(const RoomFile& room) {
        rules().enter(room);
        for (const auto& [square, exit] : rules().exitSquares())
            exitSquares_[exit].push_back(square);
    }

    struct Answer {
        bool blocked = false;
        std::vector<size_t> stoppedBy;  // objects in front that stop the step
    };
    const Answer& step(Pos p, const HeroStep& s) {
        const uint64_t key = (squareKey(p) << 4) | static_cast<uint64_t>(s.dirn);
        auto it = answers_.find(key);
        if (it == answers_.end()) {
            Answer a{rules().blocked(p, s.dirn), rules().inFront(p, s.dirn)};
            it = answers_.emplace(key, std::move(a)).first;
        }
        return it->second;
    }
    int exitAt(Pos p) { return rules().exitAt(p); }
    // The exits the hero can stand on somewhere in the window.
    bool isTaken(size_t exit) const { return exitSquares_.contains(static_cast<int>(exit)); }

private:
    std::unordered_map<uint64_t, Answer> answers_;
    std::map<int, std::vector<Pos>> exitSquares_;
};

// The exits of a room that the hero can stand on somewhere (0-based).
inline std::set<size_t> takenExits(const RoomFile& room) {
    static std::map<std::string, std::set<size_t>> known;
    const std::string key = formatRoomFile(room);
    if (auto it = known.find(key); it != known.end()) return it->second;
    RoomWalk walk(room);
    std::set<size_t> taken;
    for (size_t j = 0; j < room.exits.size(); ++j)
        if (walk.isTaken(j)) taken.insert(j);
    return known[key] = taken;
}

inline bool isCharacter(const std::string& kind) {
    return kind == "still" || kind == "wander";
}

struct Walk {
    std::set<int> exits;       // exits stepped onto
    std::set<size_t> objects;  // objects bumped into
    std::optional<Pos> outside;
};

// Every square the hero can walk to from start, with every object standing
// where the room file puts it and items left in place (picking one up only
// opens more ways). An exit line ends the walk there: the hero leaves.
inline Walk walkFrom(const RoomFile& r, RoomWalk& room, Pos start) {
    Walk walk;
    if (int e = room.exitAt(start); e >= 0) {
        walk.exits.insert(e);
        return walk;
    }
    std::unordered_set<uint64_t> seen = {squareKey(start)};
    std::queue<Pos> todo;
    todo.push(start);
    while (!todo.empty()) {
        const Pos p = todo.front();
        todo.pop();
        for (const HeroStep& s : heroSteps()) {
            const RoomWalk::Answer& a = room.step(p, s);
            walk.objects.insert(a.stoppedBy.begin(), a.stoppedBy.end());
            if (a.blocked || !a.stoppedBy.empty()) continue;
            const Pos next{p.top + s.dtop, p.left + s.dleft};
            if (next.top < r.topbound || next.top > r.bottombound || next.left < r.leftbound ||
                next.left > r.rightbound) {
                if (!walk.outside) walk.outside = next;
                continue;
            }
            if (!seen.insert(squareKey(next)).second) continue;
            if (int e = room.exitAt(next); e >= 0) {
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

// Everything wrong with one room's layout: numbers off the grid, exits the
// hero never stands on, things standing on an exit line or in a wall, and
// exits, items and characters the hero cannot walk to from every place he
// starts at.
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

    RoomWalk room(r);
    for (size_t j = 0; j < r.exits.size(); ++j) {
        if (!room.isTaken(j)) {
            fault("exit " + std::to_string(j) + " to " + r.exits[j].target +
                  " is never taken: the hero stands on it nowhere");
        }
    }

    std::vector<Start> places = entryPoints(r);
    places.insert(places.end(), starts.begin(), starts.end());
    for (size_t i = 0; i < r.objects.size(); ++i) {
        places.push_back({"object " + std::to_string(i + 1) + " (" + r.objects[i].sprite + ")",
                          {r.objects[i].top, r.objects[i].left}});
    }
    for (const auto& place : places) {
        std::string wall;
        if (int e = room.exitAt(place.pos); e >= 0) {
            fault(place.name + " at " + str(place.pos) + " stands on exit " + std::to_string(e));
        }
        if (insideWall(r, place.pos, wall)) {
            fault(place.name + " at " + str(place.pos) + " stands in wall " + wall);
        }
    }

    std::vector<Start> walkStarts = entryPoints(r);
    walkStarts.insert(walkStarts.end(), starts.begin(), starts.end());
    for (const auto& start : walkStarts) {
        const Walk walk = walkFrom(r, room, start.pos);
        const std::string from = " from " + start.name;
        if (walk.outside)
            fault("the hero walks out of the room bounds to " + str(*walk.outside) + from);
        for (size_t j = 0; j < r.exits.size(); ++j) {
            if (room.isTaken(j) && !walk.exits.contains(static_cast<int>(j))) {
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

// A door back is near when the hero, standing where he arrives, can reach it
// in this many of his steps at most.
inline constexpr int kStepsToDoorBack = 3;

// Where the hero arrives through exit `exit` of room `fromStem` into `into`
// (a version of room `exit.target`), by the play window's own room change, and
// the fault when no exit back to `fromStem` is near: none lies within
// kStepsToDoorBack of his steps (any of the eight, each one the wall and bound
// test and the objects where the file puts them allow), where an exit line on
// the way ends that way, as it takes him out of the room.
inline std::optional<std::string> arrivalFault(const std::string& fromStem, const ExitRecord& exit,
                                               const std::string& intoFile, const RoomFile& into) {
    RoomWalk room(into);
    const Pos start = rules().arrival(exit.target, fromStem, exit.side);
    std::vector<Pos> frontier = {start};
    std::unordered_set<uint64_t> seen = {squareKey(start)};
    for (int steps = 0; !frontier.empty(); ++steps) {
        std::vector<Pos> next;
        for (const Pos p : frontier) {
            if (int e = room.exitAt(p); e >= 0) {
                if (into.exits[static_cast<size_t>(e)].target == fromStem) return std::nullopt;
                continue;
            }
            if (steps == kStepsToDoorBack) continue;
            for (const HeroStep& s : heroSteps()) {
                const RoomWalk::Answer& a = room.step(p, s);
                const Pos to{p.top + s.dtop, p.left + s.dleft};
                if (!a.blocked && a.stoppedBy.empty() && seen.insert(squareKey(to)).second)
                    next.push_back(to);
            }
        }
        frontier = std::move(next);
    }
    return fromStem + " through its " + exit.side + " exit to " + exit.target + " arrives in " +
           intoFile + " at " + str(start) + ", more than " + std::to_string(kStepsToDoorBack) +
           " steps from a door back to " + fromStem;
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
