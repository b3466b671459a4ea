// A room file read into the play window and written back when the room is
// left: what is kept, what is dropped, and how the room's objects are made
// and destroyed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"
#include "playwindow/roomfile.h"
#include "support/tempgame.h"

namespace {

using platform::headless::Headless;

// Loads the play window, sets its datatransfer caption and shows it, all inside one dispatch, so
// the caption is in place before the window is shown; the pointer is filled inside the lambda and
// dereferenced once dispatch returns, and the returned reference is used for the whole test.
Mygame& openGame(Headless& h) {
    Mygame* game = nullptr;
    h.app().dispatch([&] {
        game = &h.app().ensureLoaded<Mygame>();
        game->datatransfer.Caption = "level1";
        h.app().show<Mygame>();
    });
    return *game;
}

// A room with music, four bounds and four entry points but no walls, objects or exits; every other
// builder starts from it, so the empty-room round trip checks these header fields alone.
korvath::RoomFile baseRoom() {
    korvath::RoomFile r;
    r.music = "town";
    r.topbound = 240;
    r.bottombound = 5760;
    r.leftbound = 240;
    r.rightbound = 8760;
    r.entryutop = 5400;
    r.entryuleft = 4440;
    r.entrydtop = 600;
    r.entrydleft = 4320;
    r.entryrtop = 2880;
    r.entryrleft = 600;
    r.entryltop = 2760;
    r.entrylleft = 8400;
    return r;
}

// Object i (from 1) is a "lady" that is "still" when i is odd and "hostile" when even, placed at
// top 120*i and left 240*i; for example i = 2 gives a hostile lady at top 240, left 480.
korvath::RoomFile withObjects(int n) {
    korvath::RoomFile r = baseRoom();
    for (int i = 1; i <= n; ++i)
        r.objects.push_back({"lady", i % 2 ? "still" : "hostile", 120 * i, 240 * i});
    return r;
}

korvath::RoomFile withExits(int n) {
    korvath::RoomFile r = baseRoom();
    for (int j = 0; j < n; ++j)
        r.exits.push_back(
            {"room" + std::to_string(j), "UDLR"[j % 4] + std::string(), 120 * j, j, 10 * j});
    return r;
}

// Wall k (from 1) is named "w"+k with the numbers k, -k, 2k and 3k, so every wall carries a
// negative value; the four numbers land in walla, wallc, wallb and walld in that order.
korvath::RoomFile withWalls(int n) {
    korvath::RoomFile r = baseRoom();
    for (int k = 1; k <= n; ++k) r.walls.push_back({"w" + std::to_string(k), k, -k, 2 * k, 3 * k});
    return r;
}

// Starts from one all-zero exit and adds a negative block value, a wall name that holds a comma
// and a space, and an object whose kind is "object".
korvath::RoomFile oddRoom() {
    korvath::RoomFile r = withExits(1);
    r.block = -7;
    r.walls = {{"west, upper", 240, 360, 1200, -480}};
    r.objects = {{"potion", "object", 1200, 1800}};
    return r;
}

// One file read and written back: its text, the text expected after writeRoom, and the counts the
// play window must report after reading it.
struct RoundTrip {
    const char* name;
    std::string file;      // as it lies in the levels folder
    std::string expected;  // as it is written back
    int walls, objects, exits;
};

// For rooms whose formatted text is already what the play window writes, the same text is both
// input and expected output, so the write must reproduce it byte for byte; the counts come from
// the room's own vectors.
RoundTrip same(const char* name, const korvath::RoomFile& room) {
    const std::string text = korvath::formatRoomFile(room);
    return {name,
            text,
            text,
            static_cast<int>(room.walls.size()),
            static_cast<int>(room.objects.size()),
            static_cast<int>(room.exits.size())};
}

// Puts '\r' before every '\n', so "a\nb\n" becomes "a\r\nb\r\n"; a '\r' already present is kept,
// giving "\r\r\n".
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Lets the test runner print a case by its name alone instead of its whole file text.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class RoomRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoomRoundTrip, ReadIntoThePlayWindowAndWrittenBack) {
    const RoundTrip& c = GetParam();
    TempGame folder("entry");
    folder.write("levels/map1-1.dat", c.file);
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // On failure the first message collected by the headless platform, if there is one, tells why
    // the window did not show.
    ASSERT_TRUE(game.visible()) << (h.messages().empty() ? "" : h.messages()[0].text);

    EXPECT_EQ(game.wallcount, c.walls);
    EXPECT_EQ(game.objcount, c.objects);
    // The exit count is kept in slot 0 of exitcount.
    EXPECT_EQ(game.exitcount[0], c.exits);
    // objloaded counts the template image at index 0 as well, so it is one more than the objects;
    // an empty room gives 1.
    EXPECT_EQ(game.objloaded, c.objects + 1);
    // Object images 1 to objcount exist and none beyond; 25 is the largest object count among the
    // cases.
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(game.Image2.exists(i), i <= c.objects) << i;

    // An empty result means the room was written; a failure returns a message.
    EXPECT_EQ(game.writeRoom(), "");
    EXPECT_EQ(folder.read("levels/map1-1.dat"), c.expected);
    EXPECT_EQ(game.keptobjects, c.objects);
}

// The last two cases feed text that differs from what comes back: blank lines after the room are
// not written, and CRLF line ends are written as plain '\n'. Each case's name becomes its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomRoundTrip,
    ::testing::Values(same("NothingInIt", baseRoom()), same("TwentyFiveObjects", withObjects(25)),
                      same("TwentyFiveWalls", withWalls(25)), same("TwentySixExits", withExits(26)),
                      same("BlockValueAndQuotedName", oddRoom()),
                      RoundTrip{"BlankLinesAfterTheRoomAreDropped",
                                korvath::formatRoomFile(withObjects(2)) + "\n\n",
                                korvath::formatRoomFile(withObjects(2)), 0, 2, 0},
                      RoundTrip{"WindowsLineEnds", crlf(korvath::formatRoomFile(withExits(3))),
                                korvath::formatRoomFile(withExits(3)), 0, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Every item lands in its own field.
TEST(RoomModel, EachItemHasItsField) {
    TempGame folder("entry");
    korvath::RoomFile r = oddRoom();
    // Two exits replace the one from the odd room, so both exit slots are filled.
    r.exits = {{"a", "U", 240, 4200, 4680}, {"b", "L", 8760, 2640, 3120}};
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(r));
    Headless h(folder.root(), programResources());
    Mygame& g = openGame(h);

    EXPECT_EQ(g.musicname, "town");
    EXPECT_EQ(g.blockflag[0], -7);
    EXPECT_EQ(std::vector<int>({g.topbound, g.bottombound, g.leftbound, g.rightbound}),
              std::vector<int>({240, 5760, 240, 8760}));
    EXPECT_EQ(std::vector<int>({g.entryutop, g.entryuleft, g.entrydtop, g.entrydleft, g.entryrtop,
                                g.entryrleft, g.entryltop, g.entrylleft}),
              std::vector<int>({5400, 4440, 600, 4320, 2880, 600, 2760, 8400}));
    EXPECT_EQ(g.wallname[1], "west, upper");
    EXPECT_EQ(std::vector<int>({g.walla[1], g.wallc[1], g.wallb[1], g.walld[1]}),
              std::vector<int>({240, 360, 1200, -480}));
    EXPECT_EQ(g.objsprite[1], "potion");
    EXPECT_EQ(g.objname[1], "object");
    EXPECT_EQ(g.objtop[1], 1200);
    EXPECT_EQ(g.objleft[1], 1800);
    // Slot 1 holds the second exit, "b": exits are stored from slot 0, while walls and objects are
    // stored from slot 1.
    EXPECT_EQ(g.exittarget[1], "b");
    EXPECT_EQ(g.exitdir[1], "L");
    EXPECT_EQ(std::vector<int>({g.exitline[1], g.exitlow[1], g.exithigh[1]}),
              std::vector<int>({8760, 2640, 3120}));
    // Each load index ends one past its last filled slot: 2 after a wall and an object in slot 1
    // and exits in slots 0 and 1, and blockindex 1 after the one value in blockflag[0].
    EXPECT_EQ(g.wallindexload, 2);
    EXPECT_EQ(g.objindexload, 2);
    EXPECT_EQ(g.exitindexload, 2);
    EXPECT_EQ(g.blockindex, 1);
}

// marks set objstate and hits set hitcount for an object number after loading; written lists the
// sprites expected in the written file, in order.
struct LeftBehind {
    const char* name;
    std::vector<std::pair<int, const char*>> marks;  // object, objstate
    std::vector<std::pair<int, int>> hits;           // object, hitcount
    std::vector<std::string> written;                // sprites written back, in order
};

void PrintTo(const LeftBehind& c, std::ostream* os) {
    *os << c.name;
}

class RoomWriteBack : public ::testing::TestWithParam<LeftBehind> {};

TEST_P(RoomWriteBack, DropsWhatWasTakenOrKilled) {
    const LeftBehind& c = GetParam();
    TempGame folder("entry");
    korvath::RoomFile room = baseRoom();
    // Objects 1, 2 and 3 are the sword, the potion and the orc, which is what the object numbers
    // in the cases refer to.
    room.objects = {{"sword", "object", 1200, 1200},
                    {"potion", "object", 2400, 2400},
                    {"orc", "hostile", 3600, 3600}};
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(room));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // The marks go straight into the game's fields after the room is loaded, just before the
    // write.
    for (auto [i, mark] : c.marks) game.objstate[i] = mark;
    for (auto [i, count] : c.hits) game.hitcount[i] = count;

    ASSERT_EQ(game.writeRoom(), "");
    auto back = korvath::parseRoomFile(folder.read("levels/map1-1.dat"), "map1-1.dat");
    // Parsing yields an optional room and an error text; the error is printed when no room comes
    // back.
    ASSERT_TRUE(back.room) << back.error;
    std::vector<std::string> sprites;
    for (const auto& o : back.room->objects) sprites.push_back(o.sprite);
    EXPECT_EQ(sprites, c.written);
    EXPECT_EQ(game.keptobjects, static_cast<int>(c.written.size()));
}

// "TAKEN" drops an object and "taken" does not; a hitcount of 4 drops it and 3 does not; objects
// that stay keep their order from the file.
INSTANTIATE_TEST_SUITE_P(
    Marks, RoomWriteBack,
    ::testing::Values(LeftBehind{"NothingHappened", {}, {}, {"sword", "potion", "orc"}},
                      LeftBehind{"PotionTaken", {{2, "TAKEN"}}, {}, {"sword", "orc"}},
                      LeftBehind{"OrcKilled", {}, {{3, 4}}, {"sword", "potion"}},
                      LeftBehind{"TakenAndKilled", {{1, "TAKEN"}}, {{3, 4}}, {"potion"}},
                      LeftBehind{"ThreeHitsIsNotDead", {}, {{3, 3}}, {"sword", "potion", "orc"}},
                      LeftBehind{
                          "MarkIsComparedExactly", {{2, "taken"}}, {}, {"sword", "potion", "orc"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomWriteBack, KeepsTheKindOfNowAndThePlaceOfTheFile) {
    TempGame folder("entry");
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(withObjects(1)));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // The single object was a "still" lady at top 120, left 240; its kind is changed here and its
    // image is moved.
    game.objname[1] = "hostile";  // struck once
    game.Image2[1].Top += 480;    // and walked off
    ASSERT_EQ(game.writeRoom(), "");
    auto back = korvath::parseRoomFile(folder.read("levels/map1-1.dat"), "map1-1.dat");
    ASSERT_TRUE(back.room);
    // The kind written back is the present one, but the place is still the one read from the file,
    // not the moved image's.
    EXPECT_EQ(back.room->objects,
              (std::vector<korvath::ObjectRecord>{{"lady", "hostile", 120, 240}}));
}

TEST(RoomWriteBack, AFailedWriteLeavesTheFolderAsItWas) {
    TempGame folder("entry");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    const auto before = folder.snapshot("levels");

    // Writing back an unchanged room from the entry fixture leaves the levels folder exactly as it
    // was, with no extra files.
    ASSERT_EQ(game.writeRoom(), "");
    EXPECT_EQ(folder.snapshot("levels"), before) << "same room, same file, no stray files";

    // A directory under the room file's name makes the file impossible to replace.
    std::filesystem::create_directory(folder.root() / "levels" / "blocked.dat");
    game.roomfile = "blocked.dat";  // a room file that cannot be replaced
    EXPECT_NE(game.writeRoom(), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.root() / "levels" / "blocked.dat"));
    // With the directory gone, the snapshot matching the one taken before shows the failed write
    // left nothing behind.
    std::filesystem::remove(folder.root() / "levels" / "blocked.dat");
    EXPECT_EQ(folder.snapshot("levels"), before);
}

// objects is how many objects the room has, and fireballTimersOn is the state both fireball timers
// must be in after the objects are destroyed.
struct Leaving {
    const char* name;
    int objects;
    bool fireballTimersOn;
};

void PrintTo(const Leaving& c, std::ostream* os) {
    *os << c.name;
}

class RoomObjectsDestroyed : public ::testing::TestWithParam<Leaving> {};

TEST_P(RoomObjectsDestroyed, LeaveNoElementBehind) {
    const Leaving& c = GetParam();
    TempGame folder("entry");
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(withObjects(c.objects)));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    // weapon3t is turned on first, so its state afterwards comes from destroyObjects alone.
    game.weapon3t.setEnabled(true);

    h.app().dispatch([&] { game.destroyObjects(); });
    // Object images and both kinds of projectile are gone in every slot from 1 to 25.
    for (int i = 1; i <= 25; ++i) {
        EXPECT_FALSE(game.Image2.exists(i));
        EXPECT_FALSE(game.projectile2.exists(i));
        EXPECT_FALSE(game.projectile3.exists(i));
    }
    EXPECT_TRUE(game.Image2.exists(0)) << "the template stays";
    // Only the template remains, so the count goes back to 1.
    EXPECT_EQ(game.objloaded, 1);
    EXPECT_EQ(game.weapon2t.enabled(), c.fireballTimersOn);
    EXPECT_EQ(game.weapon3t.enabled(), c.fireballTimersOn);
}

// A room that had objects leaves both fireball timers off; an empty room leaves them on.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomObjectsDestroyed,
                         ::testing::Values(Leaving{"WithObjects", 3, false},
                                           Leaving{"Empty", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
