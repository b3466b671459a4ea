// The save and load window: ten slots in "saves.drr", the working room files
// copied into a slot and back, and a loaded game started with the slot's
// difficulty and progress.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "support/play.h"
#include "support/tempgame.h"
#include "windows/fileform.h"
#include "windows/savetable.h"
#include "windows/titleform.h"

// A slot as a failed comparison shows it.
void PrintTo(const SaveSlot& slot, std::ostream* os) {
    *os << '{' << ::testing::PrintToString(slot.name) << ", " << slot.level << ", " << slot.prog
        << '}';
}

namespace {

using platform::headless::Headless;
using testing_support::openGame;
using testing_support::say;
using testing_support::talkTo;
using Files = std::map<std::string, std::string>;

// Everything a save or a load may change.
struct Snapshot {
    Files levels, saves;
    std::string table;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const TempGame& folder) {
    return {folder.snapshot("levels"), folder.snapshot("saves"), folder.read("saves.drr")};
}

// The save window as an innkeeper opens it.
fileform& openSave(Headless& h, const std::string& progress, const std::string& level) {
    fileform* save = nullptr;
    h.app().dispatch([&] {
        save = &h.app().ensureLoaded<fileform>();
        save->datatransfer.Caption = "save";
        save->datatransfer2.Caption = progress;
        save->datatransfer3.Caption = level;
        h.app().show<fileform>();
    });
    return *save;
}

// The load window as LOAD GAME on the title window opens it.
fileform& openLoad(Headless& h) {
    h.app().dispatch([&] { h.app().show<titleform>(); });
    h.click(h.form<titleform>().Command2);
    return h.form<fileform>();
}

void toSlot(Headless& h, fileform& window, int slot) {
    for (int s = 1; s < slot; ++s) h.click(window.Command2);
}

// An innkeeper's save, then LOAD GAME from the title window: the slot holds
// the working room files byte for byte, and loading puts them back and
// starts the game with the slot's difficulty and progress.
TEST(SaveAndLoad, RoundTrip) {
    TempGame folder("story");
    folder.write("levels/map1-2.dat", folder.read("saves/map1-2.s2"));  // the game so far
    const Files played = folder.snapshot("levels");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level2", "prog13");
    say(h, talkTo(h, game, "innk"), "YES");

    fileform& window = h.form<fileform>();
    ASSERT_TRUE(window.visible());
    EXPECT_EQ(window.filetxt.Text, "EMPTY");
    toSlot(h, window, 4);
    window.filetxt.Text.clear();
    h.type(window.filetxt, "At the inn");
    h.click(window.gobutton);

    EXPECT_FALSE(window.loaded());
    EXPECT_TRUE(h.form<titleform>().visible());
    EXPECT_EQ(folder.read("saves/map1-1.s4"), played.at("map1-1.dat"));
    EXPECT_EQ(folder.read("saves/map1-2.s4"), played.at("map1-2.dat"));
    std::string note;
    const SaveTable table = readSaveTable(platform::GameFolder(folder.root()), note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(table[3].name, "At the inn");
    EXPECT_EQ(table[3].level, "level2");
    EXPECT_EQ(table[3].prog, "13");
    EXPECT_EQ(table[1].name, "By the well") << "the other slots are kept";

    // Later play changes the working rooms; loading the slot brings them back.
    folder.write("levels/map1-1.dat", folder.read("levels/map1-2.mst"));
    folder.write("levels/map1-2.dat", folder.read("levels/map1-2.mst"));
    fileform& load = openLoad(h);
    EXPECT_EQ(load.filemode, 2);
    EXPECT_EQ(load.gobutton.Caption, "Load");
    toSlot(h, load, 4);
    EXPECT_EQ(load.slot.Caption, "4");
    EXPECT_EQ(load.filetxt.Text, "At the inn");
    h.click(load.gobutton);

    EXPECT_FALSE(load.loaded());
    ASSERT_TRUE(game.visible());
    EXPECT_EQ(folder.snapshot("levels"), played);
    EXPECT_EQ(game.objcount, 3) << "the first room read is the slot's";
    EXPECT_EQ(game.datatransfer.Caption, "level2");
    EXPECT_EQ(game.datatransfer3.Caption, "done");
    EXPECT_EQ(game.maxhealth, 10);
    EXPECT_EQ(game.health, 10);
    EXPECT_EQ(game.prognumber, 13);
    EXPECT_EQ(game.weapon3t.interval(), 25);
    EXPECT_EQ(game.bigcheese.interval(), 50);
}

struct LoadCase {
    int slot;
    const char* level;
    int maxhealth, prognumber, weapon3t, bigcheese;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << "slot " << c.slot;
}

class LoadSlot : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSlot, StartsTheGameWithTheSlotsDifficultyAndProgress) {
    const LoadCase& c = GetParam();
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    fileform& load = openLoad(h);
    toSlot(h, load, c.slot);
    h.click(load.gobutton);
    Mygame& game = h.form<Mygame>();
    ASSERT_TRUE(game.visible());
    EXPECT_EQ(folder.read("levels/map1-1.dat"),
              folder.read("saves/map1-1.s" + std::to_string(c.slot)));
    EXPECT_EQ(game.datatransfer.Caption, c.level);
    EXPECT_EQ(game.maxhealth, c.maxhealth);
    EXPECT_EQ(game.prognumber, c.prognumber);
    EXPECT_EQ(game.weapon3t.interval(), c.weapon3t);
    EXPECT_EQ(game.bigcheese.interval(), c.bigcheese);
}

INSTANTIATE_TEST_SUITE_P(Slots, LoadSlot,
                         ::testing::Values(LoadCase{2, "level2", 10, 13, 25, 50},
                                           // after the last story step
                                           LoadCase{3, "level4", 25, 21, 12, 25}),
                         [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

TEST(SaveAndLoad, NextAndPreviousStopAtTheEnds) {
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    fileform& load = openLoad(h);
    h.type(load.filetxt, " typed");
    h.click(load.Command3);
    EXPECT_EQ(load.slotnumber, 1);
    EXPECT_EQ(load.slot.Caption, "1");
    EXPECT_EQ(load.filetxt.Text, "EMPTY") << "the box is refilled from the table";
    h.click(load.Command2);
    EXPECT_EQ(load.filetxt.Text, "By the well");
    for (int i = 0; i < 12; ++i) h.click(load.Command2);
    EXPECT_EQ(load.slotnumber, 10);
    EXPECT_EQ(load.slot.Caption, "10");
    h.click(load.Command3);
    EXPECT_EQ(load.slot.Caption, "9");
}

// A free slot has no copies to load: neither the stored "EMPTY" nor a box
// that reads "EMPTY" loads anything.
TEST(SaveAndLoad, AnEmptySlotDoesNotLoad) {
    struct Case {
        int slot;
        const char* typed;  // nullptr: the box as the table fills it
    };
    for (const Case& c : {Case{1, nullptr}, Case{1, "By the well"}, Case{2, "EMPTY"}}) {
        SCOPED_TRACE(c.slot);
        TempGame folder("story");
        folder.write("saves/map1-1.s1", folder.read("levels/map1-2.mst"));
        folder.write("saves/map1-2.s1", folder.read("levels/map1-2.mst"));
        const Snapshot before = snapshot(folder);
        Headless h(folder.root(), programResources());
        fileform& load = openLoad(h);
        toSlot(h, load, c.slot);
        if (c.typed) load.filetxt.Text = c.typed;
        h.click(load.gobutton);
        EXPECT_TRUE(load.visible());
        EXPECT_FALSE(h.form<Mygame>().loaded());
        EXPECT_EQ(snapshot(folder), before);
    }
}

// Saving "EMPTY" frees the slot: the table says so, the slot's copies stay,
// and the window stays open.
TEST(SaveAndLoad, SavingEmptyFreesTheSlot) {
    TempGame folder("story");
    const Files saves = folder.snapshot("saves");
    Headless h(folder.root(), programResources());
    fileform& save = openSave(h, "7", "level3");
    toSlot(h, save, 2);
    save.filetxt.Text = "EMPTY";
    h.click(save.gobutton);
    EXPECT_TRUE(save.visible());
    EXPECT_FALSE(h.form<titleform>().loaded());
    EXPECT_EQ(folder.snapshot("saves"), saves);
    std::string note;
    const SaveTable table = readSaveTable(platform::GameFolder(folder.root()), note);
    EXPECT_EQ(table[1].name, "EMPTY");
    EXPECT_EQ(table[1].level, "level3");
    EXPECT_EQ(table[1].prog, "7");
    EXPECT_EQ(table[2].name, "The very end");
}

// A description is cleaned so that the table reads back with every slot in
// its place.
TEST(SaveAndLoad, DescriptionsCannotShiftTheTable) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"At the inn, by the fire", "At the inn  by the fire"},
        {"   Far east", "Far east"},
        {"\"Quoted\" start", "Quoted\" start"},
        {" \" ,\"x", "x"},
        {",", ""},
        {"Two\nlines", "Two lines"},
        {"plain", "plain"},
        {"Far east \t ", "Far east"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(cleanDescription(c.typed), c.stored);
    }

    TempGame folder("story");
    Headless h(folder.root(), programResources());
    fileform& save = openSave(h, "4", "level1");
    save.filetxt.Text = "\"Cellar, \"door\", key";
    h.click(save.gobutton);
    std::string note;
    const SaveTable table = readSaveTable(platform::GameFolder(folder.root()), note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(table[0].name, "Cellar  \"door\"  key");
    EXPECT_EQ(table[0].level, "level1");
    EXPECT_EQ(table[0].prog, "4");
    EXPECT_EQ(table[1].name, "By the well");
    EXPECT_EQ(table[2].prog, "21");
}

// A table written by hand may hold descriptions the player cannot type: in
// quotes, with a comma or blanks at their ends. Saving into another slot
// writes them back so that they, and every slot after them, read the same.
TEST(SaveAndLoad, HandWrittenDescriptionsKeepTheirPlace) {
    TempGame folder("story");
    folder.write("saves.drr",
                 "EMPTY\nlevel1\n1\n\"At the inn, by the fire\"\nlevel2\n13\n"
                 "  \" Far east \"\r\nlevel4\n21\nCellar\nlevel3\n\"7\"\n");
    Headless h(folder.root(), programResources());
    fileform& save = openSave(h, "4", "level1");
    save.filetxt.Text = "First";
    h.click(save.gobutton);
    ASSERT_FALSE(save.loaded());

    std::string note;
    const SaveTable table = readSaveTable(platform::GameFolder(folder.root()), note);
    EXPECT_EQ(note, "");
    const SaveTable expected{SaveSlot{"First", "level1", "4"},
                             {"At the inn, by the fire", "level2", "13"},
                             {" Far east ", "level4", "21"},
                             {"Cellar", "level3", "7"}};
    EXPECT_EQ(table, expected);
}

TEST(SaveAndLoad, AShortOrMissingTableHasFreeSlots) {
    struct Case {
        const char* text;  // nullptr: no file
        int used;          // slots read from the file
    };
    for (const Case& c : {Case{nullptr, 0}, Case{"", 0}, Case{"A\nlevel2\n5\nB\nlevel3\n", 1},
                          Case{"A\nlevel2\n5\nB\nlevel3\n6\n", 2}}) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        TempGame folder("story");
        if (c.text)
            folder.write("saves.drr", c.text);
        else
            folder.remove("saves.drr");
        for (const char* mode : {"load", "save"}) {
            Headless h(folder.root(), programResources());
            fileform& window =
                std::string(mode) == "load" ? openLoad(h) : openSave(h, "1", "level1");
            for (int s = 1; s <= 10; ++s) {
                SCOPED_TRACE(s);
                const bool used = s <= c.used;
                EXPECT_EQ(window.slotname[s], used ? (s == 1 ? "A" : "B") : "EMPTY");
                EXPECT_EQ(window.slotlevel[s], used ? (s == 1 ? "level2" : "level3") : "level1");
                EXPECT_EQ(window.slotprog[s], used ? (s == 1 ? "5" : "6") : "1");
            }
            bool told = false;
            for (const auto& line : h.app().log().lines())
                told = told || line.find("saves.drr") != std::string::npos;
            EXPECT_TRUE(told);
        }
    }
}

struct RefusalCase {
    const char* name;
    const char* mode;  // "save" or "load"
    int slot;
    void (*breakIt)(const TempGame&);
    const char* status;  // what Statuslbl must say
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// A save or load that cannot be done whole changes no file, stays in the
// window and says why.
TEST_P(Refusal, ChangesNothingAndSaysWhy) {
    const RefusalCase& c = GetParam();
    TempGame folder("story");
    c.breakIt(folder);
    const Snapshot before = snapshot(folder);
    Headless h(folder.root(), programResources());
    const bool saving = std::string(c.mode) == "save";
    fileform& window = saving ? openSave(h, "3", "level1") : openLoad(h);
    toSlot(h, window, c.slot);
    if (saving) window.filetxt.Text = "Tried";
    h.click(window.gobutton);

    EXPECT_TRUE(window.visible());
    EXPECT_NE(window.Statuslbl.Caption.find(c.status), std::string::npos)
        << window.Statuslbl.Caption;
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_FALSE(h.form<Mygame>().loaded());
    EXPECT_FALSE(h.form<titleform>().loaded());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Refusal,
    ::testing::Values(
        RefusalCase{"SaveWithoutTheSlotList", "save", 1,
                    [](const TempGame& f) { f.remove("filel1.lst"); },
                    "cannot find \"filel1.lst\""},
        RefusalCase{"SaveWithTwoNamesOnALine", "save", 1,
                    [](const TempGame& f) { f.write("filel1.lst", "map1-1.s1,map1-2.s1\n"); },
                    "filel1.lst, line 1: the line holds more than one name"},
        RefusalCase{"SaveWithAShortSlotList", "save", 1,
                    [](const TempGame& f) { f.write("filel1.lst", "map1-1.s1\n"); },
                    "filel0.lst, line 2: \"map1-2.dat\" has no partner: filel1.lst holds fewer "
                    "names (1) than "
                    "filel0.lst (2)"},
        RefusalCase{"SaveIntoAPath", "save", 1,
                    [](const TempGame& f) { f.write("filel1.lst", "map1-1.s1\n../map1-2.s1\n"); },
                    "filel1.lst, line 2: \"../map1-2.s1\" is not a plain file name"},
        RefusalCase{"SaveIntoANameTooLong", "save", 1,
                    [](const TempGame& f) {
                        f.write("filel1.lst", "map1-1.s1\n" + std::string(240, 's') + "\n");
                    },
                    "filel1.lst, line 2: \"sss"},
        RefusalCase{"SaveWithoutAWorkingRoom", "save", 1,
                    [](const TempGame& f) { f.remove("levels/map1-2.dat"); },
                    "filel0.lst, line 2: \"map1-2.dat\" is not in the levels folder"},
        RefusalCase{"SaveOverAFolder", "save", 1,
                    [](const TempGame& f) {
                        std::filesystem::create_directory(f.root() / "saves" / "map1-2.s1");
                    },
                    "map1-2.s1"},
        RefusalCase{"LoadWithoutACopy", "load", 2,
                    [](const TempGame& f) { f.remove("saves/map1-2.s2"); },
                    "filel2.lst, line 2: \"map1-2.s2\" is not in the saves folder"},
        RefusalCase{"LoadWithTwoNamesOnALine", "load", 2,
                    [](const TempGame& f) { f.write("filel0.lst", "map1-1.dat\nmap1-2.dat,x\n"); },
                    "filel0.lst, line 2: the line holds more than one name"},
        RefusalCase{"LoadWithoutTheWorkingList", "load", 2,
                    [](const TempGame& f) { f.remove("filel0.lst"); },
                    "cannot find \"filel0.lst\""},
        RefusalCase{"LoadABadDifficulty", "load", 2,
                    [](const TempGame& f) {
                        f.write("saves.drr", "EMPTY\nlevel1\n1\nBy the well\nlevel9\n13\n");
                    },
                    "slot 2 holds the difficulty \"level9\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed save leaves the slot's old table entry, and the slot can be
// saved once the fault is mended.
TEST(SaveAndLoad, AFailedSaveKeepsTheOldEntry) {
    TempGame folder("story");
    folder.remove("saves/map1-2.s2");
    std::filesystem::create_directory(folder.root() / "saves" / "map1-2.s2");
    Headless h(folder.root(), programResources());
    fileform& save = openSave(h, "14", "level2");
    toSlot(h, save, 2);
    save.filetxt.Text = "Later";
    h.click(save.gobutton);
    EXPECT_EQ(save.slotname[2], "By the well");
    EXPECT_EQ(save.slotprog[2], "13");

    std::filesystem::remove(folder.root() / "saves" / "map1-2.s2");
    h.click(save.gobutton);
    EXPECT_FALSE(save.loaded());
    EXPECT_EQ(folder.read("saves/map1-2.s2"), folder.read("levels/map1-2.dat"));
}

// The slot's first room is broken: the play window refuses it and brings the
// title window back; the load window goes and nothing is loaded twice.
TEST(SaveAndLoad, ARefusedFirstRoomEndsTheLoad) {
    TempGame folder("story");
    folder.write("saves/map1-1.s2", "town\n0\n");
    Headless h(folder.root(), programResources());
    fileform& load = openLoad(h);
    toSlot(h, load, 2);
    h.click(load.gobutton);
    EXPECT_EQ(h.messages().size(), 1u);
    EXPECT_FALSE(load.loaded());
    EXPECT_FALSE(h.form<Mygame>().loaded());
    EXPECT_TRUE(h.form<titleform>().visible());
}

}  // namespace
