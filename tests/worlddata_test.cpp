// Checks the shipped sample world: its room files, its lists and save table,
// and the story chain.
#include "support/world.h"

namespace korvath::worldcheck {
namespace {

// w.room gives a pointer that is tested for truth here, so this checks that the first room's
// working .dat file is among the parsed rooms.
TEST(WorldRooms, EveryRoomFileParses) {
    const World& w = world();
    expectNoFaults(w.faults);
    EXPECT_FALSE(w.masters.empty());
    EXPECT_TRUE(w.room(std::string(kFirstRoom) + ".dat"));
}

TEST(WorldRooms, LayoutLetsTheHeroReachEveryExitItemAndCharacter) {
    for (const auto& [file, room] : world().rooms) {
        std::vector<Start> starts;
        // Only the first room gets this extra start point; every other room is checked with an
        // empty starts list.
        if (stemOf(file) == kFirstRoom)
            starts.push_back({"the start square", {kStartTop, kStartLeft}});
        expectNoFaults(layoutFaults(file, room, starts));
    }
}

// A room with its bounds and entry points and nothing in it.
RoomFile plainRoom() {
    RoomFile base;
    base.music = "cave";
    // Bounds in game units: Top runs from 240 to 5760 and Left from 240 to 8760.
    base.topbound = 240, base.bottombound = 5760, base.leftbound = 240, base.rightbound = 8760;
    // Each entry point lies inside the bounds near the side opposite its letter: U at Top 5400
    // near the bottom and D at Top 600 near the top, both at Left 4440, the middle of the door
    // span used in the tests.
    base.entryutop = 5400, base.entryuleft = 4440, base.entrydtop = 600, base.entrydleft = 4440;
    base.entryrtop = 2880, base.entryrleft = 600, base.entryltop = 2880, base.entrylleft = 8400;
    return base;
}

// The layout check itself finds the faults it is there for.
TEST(WorldRooms, LayoutCheckFindsBrokenRooms) {
    RoomFile base = plainRoom();
    base.exits = {{"next", "U", 240, 4200, 4680}};
    base.objects = {{"potion", "object", 1560, 1920}};
    // The unbroken room must pass first, so each fault that a case finds comes from its one
    // change.
    ASSERT_TRUE(layoutFaults("base", base, {}).empty());

    // breakIt changes a copy of base, and fault is a piece of text expected somewhere in the
    // reported faults.
    struct Case {
        const char* what;
        void (*breakIt)(RoomFile&);
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"a wall across the whole room",
         [](RoomFile& r) {
             // Wall numbers run left, top, right, bottom, as the rock case shows. This is a
             // vertical line at Left 4800 from Top 120 to 5880, beyond both bounds, so it cuts off
             // the L entry at Left 8400 from the door at 4200..4680.
             r.walls = {{"split", 4800, 120, 4800, 5880}};
         },
         "cannot reach exit 0 to next from the L entry"},
        {"an item walled off in the east half",
         [](RoomFile& r) {
             r.walls = {{"split", 4800, 120, 4800, 5880}};
             // The potion moves east of the wall at Left 4800, while the U entry stays west of it
             // at Left 4440.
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
        {"an exit of no side", [](RoomFile& r) { r.exits[0].side = "N"; },
         "exit 0 to next is never taken"},
        {"an exit past slot 9",
         [](RoomFile& r) {
             // Ten filler exits go in front, so the real exit moves to index 10; the expected text
             // says it is never taken, because only slots up to 9 count.
             r.exits.insert(r.exits.begin(), 10, {"nowhere", "D", 0, 0, 0});
         },
         "exit 10 to next is never taken"},
        {"an entry point in a wall",
         [](RoomFile& r) {
             // Left 360..840 and Top 2760..3000 enclose the R entry at Top 2880, Left 600.
             r.walls = {{"rock", 360, 2760, 840, 3000}};
         },
         "the R entry at Top 2880, Left 600 stands in wall rock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomFile broken = base;
        c.breakIt(broken);
        const auto faults = layoutFaults("broken", broken, {});
        // Other faults may appear as well; the case passes if the expected text is a substring of
        // any one of them.
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << "expected \"" << c.fault << "\" among " << faults.size() << " faults";
    }
}

// Through every door of every version of a room the hero arrives beside a
// door back, so that he can turn round at once. A version with no door back
// at all is the story check's concern (it may never stand behind that door);
// so is the final boss's arena, which no door leaves.
TEST(WorldRooms, EveryDoorArrivesBesideADoorBack) {
    const World& w = world();
    std::map<std::string, std::vector<std::string>> versions;
    // A stem maps to every file of that room, so a master, its working copy and the story versions
    // are all checked as arrival rooms.
    for (const auto& [file, room] : w.rooms) versions[stemOf(file)].push_back(file);
    std::set<std::string> faults;  // a master and its working copy fault alike
    for (const auto& [file, room] : w.rooms) {
        const std::string from = stemOf(file);
        for (size_t j : takenExits(room)) {
            const ExitRecord& exit = room.exits[j];
            // operator[] yields an empty list for a target with no file, so such exits are skipped
            // here; the list test reports them.
            for (const auto& intoFile : versions[exit.target]) {
                const RoomFile& into = w.rooms.at(intoFile);
                if (std::none_of(into.exits.begin(), into.exits.end(),
                                 [&](const ExitRecord& b) { return b.target == from; }))
                    continue;
                // The set keeps one copy of a fault that identical files would each produce.
                if (auto f = arrivalFault(from, exit, intoFile, into)) faults.insert(*f);
            }
        }
    }
    expectNoFaults({faults.begin(), faults.end()});
}

// The arrival check itself: the hero comes from "there" through a D exit and
// arrives at the D entry, three steps below the door back.
TEST(WorldRooms, ArrivalCheckFindsAFarDoorBack) {
    RoomFile base = plainRoom();
    base.exits = {{"there", "U", 240, 4200, 4680}};
    const ExitRecord down = {"here", "D", 5760, 4200, 4680};
    ASSERT_FALSE(arrivalFault("there", down, "here.dat", base));

    struct Case {
        const char* what;
        void (*change)(RoomFile& room, ExitRecord& exit, std::string& from);
        bool far;
    };
    const std::vector<Case> cases = {
        {"the door back in the far wall",
         [](RoomFile&, ExitRecord& e, std::string&) { e.side = "U"; }, true},
        {"four steps below the door back",
         [](RoomFile& r, ExitRecord&, std::string&) { r.entrydtop = 720; }, true},
        {"three steps off diagonally",
         [](RoomFile& r, ExitRecord&, std::string&) { r.entrydleft = 4920; }, false},
        {"a wall across the way",
         [](RoomFile& r, ExitRecord&, std::string&) {
             r.walls = {{"bar", 3600, 120, 5400, 480}};
         },
         true},
        {"a door elsewhere across the way",
         [](RoomFile& r, ExitRecord&, std::string&) {
             r.exits.push_back({"elsewhere", "U", 360, 3960, 4920});
         },
         true},
        {"a door back to another room only",
         [](RoomFile& r, ExitRecord&, std::string&) { r.exits[0].target = "elsewhere"; }, true},
        // The room change's own rule puts a hero coming from map1-3 into
        // sh1-1 at its U entry, whatever the exit's side.
        {"a pair of rooms arriving by another side",
         [](RoomFile& r, ExitRecord& e, std::string& from) {
             e.target = "sh1-1";
             r.exits[0].target = "map1-3";
             from = "map1-3";
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomFile into = base;
        ExitRecord exit = down;
        std::string from = "there";
        c.change(into, exit, from);
        // The file name comes from the exit's target, so the sh1-1 case checks arrival in
        // sh1-1.dat.
        EXPECT_EQ(arrivalFault(from, exit, exit.target + ".dat", into).has_value(), c.far);
    }
}

TEST(WorldLists, ListsPairEveryWorkingRoomFileWithItsMasterAndSlotCopies) {
    const World& w = world();
    std::vector<std::string> faults;
    ASSERT_FALSE(w.masters.empty());
    // masters and working are parallel lists: item k of one pairs with item k of the other.
    EXPECT_EQ(w.masters.size(), w.working.size());

    std::set<std::string> stems;
    for (size_t k = 0; k < w.masters.size(); ++k) {
        const std::string stem = stemOf(w.masters[k]);
        // insert reports false when the stem is already in the set, so a repeated stem is caught.
        if (!stems.insert(stem).second) faults.push_back("mainlst.lst names " + stem + " twice");
        if (w.masters[k] != stem + ".mst")
            faults.push_back("master " + w.masters[k] + " is no .mst");
        if (k >= w.working.size() || w.working[k] != stem + ".dat") {
            faults.push_back("filel0.lst item " + std::to_string(k + 1) + " must be " + stem +
                             ".dat");
            // The byte comparison below means nothing for a wrongly paired entry, so it is
            // skipped.
            continue;
        }
        const auto master = readWholeFile(kSourceGame / "levels" / w.masters[k]);
        const auto working = readWholeFile(kSourceGame / "levels" / w.working[k]);
        // A file that does not read gives an empty optional, so it is not compared here.
        if (master && working && *master != *working) {
            faults.push_back(w.working[k] + " differs from its master " + w.masters[k]);
        }
    }
    // Each save slot N has its own list; for example, with slot 3 and working file map1-1.dat, the
    // entry at the same index must be map1-1.s3.
    for (int slot = 1; slot <= 10; ++slot) {
        const std::string list = "filel" + std::to_string(slot) + ".lst";
        const auto copies = readList(kSourceGame / list, faults);
        if (copies.size() != w.working.size()) {
            faults.push_back(list + " holds " + std::to_string(copies.size()) + " names for " +
                             std::to_string(w.working.size()) + " working room files");
        }
        // Bounded by the shorter list, so a size mismatch, which is reported above, cannot index
        // past either list.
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
            // Checked over every room file, so exits that appear only in story versions are
            // covered too.
            if (!listed.contains(e.target + ".dat")) {
                faults.push_back(file + ": exit target " + e.target + " has no working room file");
            }
        }
    }
    for (const auto& entry : fs::directory_iterator(kSourceGame / "levels")) {
        const std::string name = entry.path().filename().string();
        // Only .dat files are held to the list; masters and other files in levels/ pass.
        if (entry.path().extension() == ".dat" && !listed.contains(name)) {
            faults.push_back("levels/" + name + " is not in filel0.lst");
        }
    }
    expectNoFaults(faults);
}

TEST(WorldLists, SaveTableShipsTenFreeSlots) {
    const auto text = readWholeFile(kSourceGame / "saves.drr");
    ASSERT_TRUE(text) << "saves.drr is missing";
    const auto lines = platform::splitLines(*text);
    const auto items = platform::splitListItems(*text);
    // Equal line and item counts mean one item per line: ten slots of three lines each.
    ASSERT_EQ(lines.size(), 30u);
    ASSERT_EQ(items.size(), 30u);
    const std::set<std::string> levels = {"level1", "level2", "level3", "level4"};
    for (size_t slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        // Each slot is three items in a row: the name, which must be EMPTY, then a level, then a
        // progress value.
        EXPECT_EQ(items[slot * 3].text, "EMPTY");
        EXPECT_TRUE(levels.contains(items[slot * 3 + 1].text)) << items[slot * 3 + 1].text;
        int progress = 0;
        // The to_string comparison accepts only the plain form, so text such as 05 or +5 fails
        // even when it parses to a number in 1..21.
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
    // Maps each stem to the version of that room that is current at this point in the story; it
    // starts with the working files and is replaced as the steps apply versions.
    std::map<std::string, RoomFile> live;
    for (const auto& file : w.working) {
        if (const RoomFile* r = w.room(file)) live[stemOf(file)] = *r;
    }
    ASSERT_TRUE(live.contains(kFirstRoom));

    auto holds = [](const RoomFile& r, const std::string& sprite, bool character) {
        return std::any_of(r.objects.begin(), r.objects.end(), [&](const ObjectRecord& o) {
            // Characters are matched by isCharacter on the kind, and plain items only by the kind
            // object.
            return o.sprite == sprite && (character ? isCharacter(o.kind) : o.kind == "object");
        });
    };
    // Depth-first search from the first room over the exits that takeable doors give, limited to
    // rooms present in live.
    auto reachable = [&] {
        std::set<std::string> seen = {kFirstRoom};
        std::vector<std::string> todo = {kFirstRoom};
        while (!todo.empty()) {
            const std::string stem = todo.back();
            todo.pop_back();
            const RoomFile& r = live.at(stem);
            for (size_t j : takenExits(r)) {
                const std::string& target = r.exits[j].target;
                if (live.contains(target) && seen.insert(target).second) todo.push_back(target);
            }
        }
        return seen;
    };
    std::set<std::pair<std::string, std::string>> oneWay;  // each reported once
    // Unlike reachable, this looks at every exit of a reachable room, taken or not.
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
        // Doors are checked before the step's version goes in, so each state of the world is seen
        // once, labelled with the step it precedes.
        checkDoors(step.n);
        // key and gem are looked for as plain items; every other poster is looked for as a
        // character.
        const bool character =
            std::string(step.poster) != "key" && std::string(step.poster) != "gem";
        bool found = false;
        for (const auto& stem : reachable()) {
            // step.room may be null, and then no room is excluded.
            if (step.room && stem == step.room) continue;
            if (holds(live.at(stem), step.poster, character)) found = true;
        }
        if (!found) {
            faults.push_back("step " + std::to_string(step.n) + ": no " + step.poster +
                             " in a room the hero can reach" +
                             (step.room ? std::string(" other than ") + step.room : ""));
        }
        // A step without a version changes no room and only needs its poster found.
        if (!step.version) continue;
        if (const RoomFile* version = w.room(step.version)) {
            // The replacement takes effect for reachability and door checks from the next step on.
            live[step.room] = *version;
        } else {
            faults.push_back("step " + std::to_string(step.n) + ": " + step.version +
                             " does not read");
        }
    }
    // The world left after the last step is checked under the label 21.
    checkDoors(21);
    bool boss = false;
    // boss ends up true if any object in any reachable room has the final boss's sprite.
    for (const auto& stem : reachable()) {
        for (const auto& o : live.at(stem).objects) boss = boss || o.sprite == kFinalBoss;
    }
    if (!boss)
        faults.push_back(std::string("after the last step no ") + kFinalBoss + " is reachable");
    expectNoFaults(faults);
}

}  // namespace
}  // namespace korvath::worldcheck
