// Checks the shipped sample world: its room files, lists, save table, speech
// files and story chain, and that the pictures and tunes it names are staged.
// Text files are read from the source game folder; generated pictures, sounds
// and music from the staged game folder beside the game binary.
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
#include <sstream>
#include <string>
#include <vector>

#include "platform/listitems.h"
#include "playwindow/roomfile.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceGame = fs::path(KORVATH_FIXTURES).parent_path().parent_path() / "game";
const fs::path kStageGame = fs::path(KORVATH_STAGE_DIR);

constexpr int kGrid = 120;
constexpr int kTestedExits = 10;  // only exits 0..9 are ever taken
const char* const kFirstRoom = "map1-1";
constexpr int kStartTop = 3960, kStartLeft = 7560;

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void expectNoFaults(const std::vector<std::string>& faults) {
    for (const auto& f : faults) ADD_FAILURE() << f;
}

std::string stemOf(const std::string& fileName) {
    return fs::path(fileName).stem().string();
}

// ---------------------------------------------------------------------------
// The hero's movement rules, as the play window applies them.

struct Pos {
    int top = 0, left = 0;
    auto operator<=>(const Pos&) const = default;
};

std::string str(Pos p) {
    return "Top " + std::to_string(p.top) + ", Left " + std::to_string(p.left);
}

bool oneOf(int dirn, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), dirn) != codes.end();
}

// 1 when the room's bounds or walls forbid a step in direction dirn from p.
bool wallcheck(const RoomFile& r, int dirn, Pos p) {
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

const std::vector<Step> kSteps = {
    {8, -kGrid, 0, 0, {-240}},
    {2, kGrid, 0, 0, {240}},
    {4, 0, -kGrid, -kGrid, {0, kGrid, -kGrid}},
    {6, 0, kGrid, kGrid, {0, kGrid, -kGrid}},
    {9, -kGrid, kGrid, kGrid, {-240, -kGrid, 0}},
    {3, kGrid, kGrid, kGrid, {240, kGrid, 0}},
    {7, -kGrid, -kGrid, -kGrid, {-240, -kGrid, 0}},
    {1, kGrid, -kGrid, -kGrid, {240, kGrid, 0}},
};

bool isStraight(int dirn) {
    return dirn == 2 || dirn == 4 || dirn == 6 || dirn == 8;
}
bool isCharacter(const std::string& kind) {
    return kind == "still" || kind == "wander";
}

// The objects that stop the hero (and that he reaches by bumping into them):
// items and characters on a straight step, characters only on a diagonal one.
bool stopsHero(const ObjectRecord& o, int dirn) {
    return isCharacter(o.kind) || (isStraight(dirn) && o.kind == "object");
}

bool isExitTaken(const ExitRecord& e) {
    return e.line != 0 || e.low != 0 || e.high != 0;
}

// The exit the hero stands on, the highest-numbered of exits 0..9, or -1.
int exitAt(const RoomFile& r, Pos p) {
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
Walk walkFrom(const RoomFile& r, Pos start) {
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

std::vector<Start> entryPoints(const RoomFile& r) {
    return {{"the U entry", {r.entryutop, r.entryuleft}},
            {"the D entry", {r.entrydtop, r.entrydleft}},
            {"the R entry", {r.entryrtop, r.entryrleft}},
            {"the L entry", {r.entryltop, r.entrylleft}}};
}

bool insideWall(const RoomFile& r, Pos p, std::string& wallName) {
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
std::vector<std::string> layoutFaults(const std::string& file, const RoomFile& r,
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

const std::vector<StoryStep> kStory = {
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

const char* const kFinalBoss = "lboss";

// The words the story's characters answer to.
const std::map<std::string, std::string> kStoryWords = {
    {"shop", "HERO"}, {"lou", "GUNGA"}, {"ind", "VIOLENT"}, {"subgood", "END"}};
const std::set<std::string> kInnkeepers = {"innk", "innk2", "innk3"};
const char* const kCheatPhrase = "GO ON STAY";

std::vector<std::string> readList(const fs::path& path, std::vector<std::string>& faults) {
    std::vector<std::string> names;
    const auto text = readFile(path);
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

const World& world() {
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
            const auto text = readFile(kSourceGame / "levels" / file);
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

TEST(WorldRooms, EveryRoomFileParses) {
    const World& w = world();
    expectNoFaults(w.faults);
    EXPECT_FALSE(w.masters.empty());
    EXPECT_TRUE(w.room(std::string(kFirstRoom) + ".dat"));
}

TEST(WorldRooms, LayoutLetsTheHeroReachEveryExitItemAndCharacter) {
    for (const auto& [file, room] : world().rooms) {
        std::vector<Start> starts;
        if (stemOf(file) == kFirstRoom)
            starts.push_back({"the start square", {kStartTop, kStartLeft}});
        expectNoFaults(layoutFaults(file, room, starts));
    }
}

// The layout check itself finds the faults it is there for.
TEST(WorldRooms, LayoutCheckFindsBrokenRooms) {
    RoomFile base;
    base.music = "cave";
    base.topbound = 240, base.bottombound = 5760, base.leftbound = 240, base.rightbound = 8760;
    base.entryutop = 5400, base.entryuleft = 4440, base.entrydtop = 600, base.entrydleft = 4440;
    base.entryrtop = 2880, base.entryrleft = 600, base.entryltop = 2880, base.entrylleft = 8400;
    base.exits = {{"next", "U", 240, 4200, 4680}};
    base.objects = {{"potion", "object", 1560, 1920}};
    ASSERT_TRUE(layoutFaults("base", base, {}).empty());

    struct Case {
        const char* what;
        void (*breakIt)(RoomFile&);
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"a wall across the whole room",
         [](RoomFile& r) {
             r.walls = {{"split", 4800, 120, 4800, 5880}};
         },
         "cannot reach exit 0 to next from the L entry"},
        {"an item walled off in the east half",
         [](RoomFile& r) {
             r.walls = {{"split", 4800, 120, 4800, 5880}};
             r.objects[0].left = 7200;
         },
         "cannot reach object 1 (potion) from the U entry"},
        {"a door beyond the room's edge", [](RoomFile& r) { r.exits[0].line = 120; },
         "cannot reach exit 0 to next from the D entry"},
        {"an item on the door line",
         [](RoomFile& r) {
             r.objects[0] = {"potion", "object", 240, 4440};
         },
         "object 1 (potion) at Top 240, Left 4440 stands on exit 0"},
        {"an entry point in a wall",
         [](RoomFile& r) {
             r.walls = {{"rock", 360, 2760, 840, 3000}};
         },
         "the R entry at Top 2880, Left 600 stands in wall rock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomFile broken = base;
        c.breakIt(broken);
        const auto faults = layoutFaults("broken", broken, {});
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << "expected \"" << c.fault << "\" among " << faults.size() << " faults";
    }
}

TEST(WorldLists, ListsPairEveryWorkingRoomFileWithItsMasterAndSlotCopies) {
    const World& w = world();
    std::vector<std::string> faults;
    ASSERT_FALSE(w.masters.empty());
    EXPECT_EQ(w.masters.size(), w.working.size());

    std::set<std::string> stems;
    for (size_t k = 0; k < w.masters.size(); ++k) {
        const std::string stem = stemOf(w.masters[k]);
        if (!stems.insert(stem).second) faults.push_back("mainlst.lst names " + stem + " twice");
        if (w.masters[k] != stem + ".mst")
            faults.push_back("master " + w.masters[k] + " is no .mst");
        if (k >= w.working.size() || w.working[k] != stem + ".dat") {
            faults.push_back("filel0.lst item " + std::to_string(k + 1) + " must be " + stem +
                             ".dat");
            continue;
        }
        const auto master = readFile(kSourceGame / "levels" / w.masters[k]);
        const auto working = readFile(kSourceGame / "levels" / w.working[k]);
        if (master && working && *master != *working) {
            faults.push_back(w.working[k] + " differs from its master " + w.masters[k]);
        }
    }
    for (int slot = 1; slot <= 10; ++slot) {
        const std::string list = "filel" + std::to_string(slot) + ".lst";
        const auto copies = readList(kSourceGame / list, faults);
        if (copies.size() != w.working.size()) {
            faults.push_back(list + " holds " + std::to_string(copies.size()) + " names for " +
                             std::to_string(w.working.size()) + " working room files");
        }
        for (size_t k = 0; k < std::min(copies.size(), w.working.size()); ++k) {
            const std::string want = stemOf(w.working[k]) + ".s" + std::to_string(slot);
            if (copies[k] != want) faults.push_back(list + ": " + copies[k] + ", not " + want);
        }
    }

    // Every room the game can walk into, and every working file on disk, is listed,
    // so that a new game restores it and a save keeps it.
    const std::set<std::string> listed(w.working.begin(), w.working.end());
    for (const auto& [file, room] : w.rooms) {
        for (const auto& e : room.exits) {
            if (!listed.contains(e.target + ".dat")) {
                faults.push_back(file + ": exit target " + e.target + " has no working room file");
            }
        }
    }
    for (const auto& entry : fs::directory_iterator(kSourceGame / "levels")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".dat" && !listed.contains(name)) {
            faults.push_back("levels/" + name + " is not in filel0.lst");
        }
    }
    expectNoFaults(faults);
}

TEST(WorldLists, SaveTableShipsTenFreeSlots) {
    const auto text = readFile(kSourceGame / "saves.drr");
    ASSERT_TRUE(text) << "saves.drr is missing";
    const auto lines = platform::splitLines(*text);
    const auto items = platform::splitListItems(*text);
    ASSERT_EQ(lines.size(), 30u);
    ASSERT_EQ(items.size(), 30u);
    const std::set<std::string> levels = {"level1", "level2", "level3", "level4"};
    for (size_t slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        EXPECT_EQ(items[slot * 3].text, "EMPTY");
        EXPECT_TRUE(levels.contains(items[slot * 3 + 1].text)) << items[slot * 3 + 1].text;
        int progress = 0;
        EXPECT_TRUE(platform::parseWholeNumber(items[slot * 3 + 2].text, progress) &&
                    progress >= 1 && progress <= 21 &&
                    items[slot * 3 + 2].text == std::to_string(progress))
            << items[slot * 3 + 2].text;
    }
}

// Plays the story through on the room files: each step's poster must stand in
// a room the hero can walk to at that point, and never in the room the step
// replaces (the copy would be undone when he leaves). Every door must lead
// back, except into the final boss's arena.
TEST(WorldStory, EveryStepFindsItsPosterAndEveryDoorLeadsBack) {
    const World& w = world();
    std::vector<std::string> faults;
    std::map<std::string, RoomFile> live;
    for (const auto& file : w.working) {
        if (const RoomFile* r = w.room(file)) live[stemOf(file)] = *r;
    }
    ASSERT_TRUE(live.contains(kFirstRoom));

    auto holds = [](const RoomFile& r, const std::string& sprite, bool character) {
        return std::any_of(r.objects.begin(), r.objects.end(), [&](const ObjectRecord& o) {
            return o.sprite == sprite && (character ? isCharacter(o.kind) : o.kind == "object");
        });
    };
    auto reachable = [&] {
        std::set<std::string> seen = {kFirstRoom};
        std::vector<std::string> todo = {kFirstRoom};
        while (!todo.empty()) {
            const std::string stem = todo.back();
            todo.pop_back();
            const RoomFile& r = live.at(stem);
            for (size_t j = 0; j < std::min<size_t>(kTestedExits, r.exits.size()); ++j) {
                const std::string& target = r.exits[j].target;
                if (live.contains(target) && seen.insert(target).second) todo.push_back(target);
            }
        }
        return seen;
    };
    std::set<std::pair<std::string, std::string>> oneWay;  // each reported once
    auto checkDoors = [&](int progress) {
        for (const auto& stem : reachable()) {
            for (const auto& e : live.at(stem).exits) {
                const auto target = live.find(e.target);
                if (target == live.end()) continue;  // reported by the list test
                const auto& inside = target->second.objects;
                if (std::any_of(inside.begin(), inside.end(),
                                [](const ObjectRecord& o) { return o.sprite == kFinalBoss; })) {
                    continue;  // the final fight is not left by a door
                }
                const auto& back = target->second.exits;
                if (std::none_of(back.begin(), back.end(),
                                 [&](const ExitRecord& b) { return b.target == stem; }) &&
                    oneWay.insert({stem, e.target}).second) {
                    faults.push_back("at progress " + std::to_string(progress) + " " + stem +
                                     " leads to " + e.target + ", which has no way back");
                }
            }
        }
    };

    for (const auto& step : kStory) {
        checkDoors(step.n);
        const bool character =
            std::string(step.poster) != "key" && std::string(step.poster) != "gem";
        bool found = false;
        for (const auto& stem : reachable()) {
            if (step.room && stem == step.room) continue;
            if (holds(live.at(stem), step.poster, character)) found = true;
        }
        if (!found) {
            faults.push_back("step " + std::to_string(step.n) + ": no " + step.poster +
                             " in a room the hero can reach" +
                             (step.room ? std::string(" other than ") + step.room : ""));
        }
        if (!step.version) continue;
        if (const RoomFile* version = w.room(step.version)) {
            live[step.room] = *version;
        } else {
            faults.push_back("step " + std::to_string(step.n) + ": " + step.version +
                             " does not read");
        }
    }
    checkDoors(21);
    bool boss = false;
    for (const auto& stem : reachable()) {
        for (const auto& o : live.at(stem).objects) boss = boss || o.sprite == kFinalBoss;
    }
    if (!boss)
        faults.push_back(std::string("after the last step no ") + kFinalBoss + " is reachable");
    expectNoFaults(faults);
}

// ---------------------------------------------------------------------------
// Speech files.

std::vector<std::string> bracketedWords(const std::string& text) {
    std::vector<std::string> words;
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        if (close == std::string::npos) break;
        words.push_back(text.substr(open + 1, close - open - 1));
    }
    return words;
}

bool hasLower(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::islower(c); });
}

bool containsCheat(const std::string& text) {
    std::string upper = text;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(kCheatPhrase) != std::string::npos;
}

// One character's greeting and answers: the answer file is a run of records
// (keyword, line count, that many whole lines), and every keyword shown in
// brackets has an answer.
std::vector<std::string> speechFaults(const std::string& stem) {
    std::vector<std::string> faults;
    const std::string greetName = stem + ".sph", answerName = stem + "2.sph";
    const auto greeting = readFile(kSourceGame / "char" / greetName);
    const auto answers = readFile(kSourceGame / "char" / answerName);
    if (!greeting) faults.push_back(stem + ": char/" + greetName + " is missing");
    if (!answers) faults.push_back(stem + ": char/" + answerName + " is missing");
    if (!greeting || !answers) return faults;
    auto fault = [&](const std::string& file, size_t line, const std::string& what) {
        faults.push_back(file + ", line " + std::to_string(line) + ": " + what);
    };

    std::string shown;
    const auto greetItems = platform::splitListItems(*greeting);
    if (greetItems.empty() || greetItems.size() > 59) {
        faults.push_back(greetName + " holds " + std::to_string(greetItems.size()) +
                         " items, not 1..59");
    }
    for (const auto& item : greetItems) shown += " " + item.text;

    std::set<std::string> keywords;
    const auto lines = platform::splitLines(*answers);
    for (size_t n = 0; n < lines.size();) {
        const std::string& keyword = lines[n];
        const auto items = platform::splitListItems(keyword);
        int count = 0;
        if (items.size() != 1 || items[0].text != keyword || keyword.empty() || hasLower(keyword) ||
            platform::parseWholeNumber(keyword, count)) {
            fault(answerName, n + 1, "\"" + keyword + "\" is no upper-case keyword");
        }
        if (!keywords.insert(keyword).second) fault(answerName, n + 1, keyword + " answered twice");
        if (n + 1 >= lines.size() || !platform::parseWholeNumber(lines[n + 1], count) ||
            count < 0 || lines[n + 1] != std::to_string(count)) {
            fault(answerName, n + 2, "a line count must follow keyword " + keyword);
            break;
        }
        if (n + 2 + static_cast<size_t>(count) > lines.size()) {
            fault(answerName, lines.size(), "the file ends inside the answer to " + keyword);
            break;
        }
        for (size_t k = n + 2; k < n + 2 + static_cast<size_t>(count); ++k) {
            // A keyword scan that reads the file item by item must never take
            // an answer line for a keyword, nor split it at a comma.
            if (!hasLower(lines[k]) || lines[k].find(',') != std::string::npos) {
                fault(answerName, k + 1, "an answer line needs lower case and no comma");
            }
            shown += " " + lines[k];
        }
        n += 2 + static_cast<size_t>(count);
    }

    for (const auto& word : bracketedWords(shown)) {
        if (word == "YES" && kInnkeepers.contains(stem)) continue;
        if (!keywords.contains(word))
            faults.push_back(stem + " shows [" + word + "] but has no answer");
    }
    if (const auto it = kStoryWords.find(stem); it != kStoryWords.end()) {
        const auto words = bracketedWords(shown);
        if (std::find(words.begin(), words.end(), it->second) == words.end()) {
            faults.push_back(stem + " never shows its story word [" + it->second + "]");
        }
    }
    if (kInnkeepers.contains(stem) && shown.find("[YES]") == std::string::npos) {
        faults.push_back(stem + " never tells the player to say [YES]");
    }
    if (containsCheat(shown)) faults.push_back(stem + " gives the cheat phrase away");
    return faults;
}

TEST(WorldSpeech, EveryCharacterHasAGreetingAndAnswers) {
    std::set<std::string> speakers;
    for (const auto& [file, room] : world().rooms) {
        for (const auto& o : room.objects) {
            if (isCharacter(o.kind)) speakers.insert(o.sprite);
        }
    }
    ASSERT_FALSE(speakers.empty());
    std::vector<std::string> faults;
    for (const auto& stem : speakers) {
        // A character's answer file must not be another character's greeting.
        if (speakers.contains(stem + "2")) {
            faults.push_back(stem + "2.sph would be both " + stem + "'s answers and " + stem +
                             "2's greeting");
        }
        const auto f = speechFaults(stem);
        faults.insert(faults.end(), f.begin(), f.end());
    }
    for (const auto& [stem, word] : kStoryWords) {
        if (!speakers.contains(stem)) faults.push_back("no room holds the character " + stem);
    }
    expectNoFaults(faults);
}

// ---------------------------------------------------------------------------
// Generated pictures and music, in the staged game folder.

TEST(WorldAssets, EveryPictureAndTuneTheRoomsNameIsStaged) {
    std::set<std::string> wanted = {"pics/" + std::string(kFirstRoom) + ".pic"};
    for (const char* drop : {"key", "gem", "potion"})
        wanted.insert("char/" + std::string(drop) + ".spr");
    for (const auto& [file, room] : world().rooms) {
        wanted.insert("music/" + room.music + ".mus");
        for (const auto& e : room.exits) wanted.insert("pics/" + e.target + ".pic");
        for (const auto& o : room.objects) {
            wanted.insert("char/" + o.sprite + ".spr");
            // Monsters and walkers cycle three frames; a struck character
            // turns into a chaser and does too.
            if (o.kind != "object" && o.kind != "city") {
                wanted.insert("char/" + o.sprite + "2.spr");
                wanted.insert("char/" + o.sprite + "3.spr");
            }
        }
    }
    std::vector<std::string> faults;
    for (const auto& name : wanted) {
        std::error_code ec;
        const auto size = fs::file_size(kStageGame / name, ec);
        if (ec || size == 0)
            faults.push_back(name + " is missing or empty in " + kStageGame.string());
    }
    expectNoFaults(faults);
}

}  // namespace
}  // namespace korvath
