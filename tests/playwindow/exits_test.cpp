// Exits: which exit line the hero stands on, and the room change behind it
// (write-back, the next room's objects, exits and music, where the hero
// arrives), and the rooms that cannot be entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "playwindow/roomfile.h"
#include "support/playwindow.h"
#include "support/tempgame.h"

namespace {

using platform::headless::Headless;
using testing_support::openGame;
using testing_support::press;
namespace vk = platform::vk;

korvath::RoomFile room(const std::string& music = "town") {
    korvath::RoomFile r;
    r.music = music;
    r.topbound = 240, r.bottombound = 5760, r.leftbound = 240, r.rightbound = 8760;
    r.entryutop = 5400, r.entryuleft = 4440, r.entrydtop = 600, r.entrydleft = 4440;
    r.entryrtop = 2880, r.entryrleft = 600, r.entryltop = 2880, r.entrylleft = 8400;
    return r;
}

korvath::RoomFile readBack(const TempGame& folder, const std::string& file) {
    auto result = korvath::parseRoomFile(folder.read("levels/" + file), file);
    EXPECT_TRUE(result.room) << result.error;
    return result.room.value_or(korvath::RoomFile{});
}

// ---- Standing on an exit

struct ExitRecordCase {
    const char* side;
    int line, low, high;
};

struct StandCase {
    const char* name;
    std::vector<std::pair<int, ExitRecordCase>> exits;  // slot, record
    int top, left;
    int result, exitindex;
};

void PrintTo(const StandCase& c, std::ostream* os) {
    *os << c.name;
}

class StandingOnAnExit : public testing::TestWithParam<StandCase> {};

TEST_P(StandingOnAnExit, Answers) {
    const StandCase& c = GetParam();
    Headless h{std::filesystem::path{}};
    Mygame& game = h.form<Mygame>();
    for (const auto& [slot, e] : c.exits) {
        game.exittarget[slot] = "next";
        game.exitdir[slot] = e.side;
        game.exitline[slot] = e.line;
        game.exitlow[slot] = e.low;
        game.exithigh[slot] = e.high;
    }
    game.exitindex = 7;
    game.hero.Top = c.top;
    game.hero.Left = c.left;
    EXPECT_EQ(game.fncnplace(), c.result);
    EXPECT_EQ(game.exitindex, c.exitindex);
}

const ExitRecordCase kLeftDoor{"L", 240, 2640, 3120};
const ExitRecordCase kUpDoor{"U", 240, 4200, 4680};

INSTANTIATE_TEST_SUITE_P(
    Table, StandingOnAnExit,
    testing::Values(
        StandCase{"LeftSideWithinRange", {{3, kLeftDoor}}, 2880, 240, 1, 3},
        StandCase{"LeftSideLowEnd", {{3, kLeftDoor}}, 2640, 240, 1, 3},
        StandCase{"LeftSideHighEnd", {{3, kLeftDoor}}, 3120, 240, 1, 3},
        StandCase{"LeftSidePastHighEnd", {{3, kLeftDoor}}, 3240, 240, 0, 0},
        StandCase{"LeftSideBeforeLowEnd", {{3, kLeftDoor}}, 2520, 240, 0, 0},
        StandCase{"LeftSideOffTheLine", {{3, kLeftDoor}}, 2880, 360, 0, 0},
        StandCase{"RightSide", {{0, {"R", 8760, 2640, 3120}}}, 2760, 8760, 1, 0},
        StandCase{"UpSideWithinRange", {{1, kUpDoor}}, 240, 4440, 1, 1},
        StandCase{"UpSideOffTheLine", {{1, kUpDoor}}, 360, 4440, 0, 0},
        StandCase{"UpSideRangeIsLeft", {{1, kUpDoor}}, 4440, 240, 0, 0},
        StandCase{"DownSide", {{2, {"D", 5760, 4200, 4680}}}, 5760, 4200, 1, 2},
        StandCase{"AllZeroIsNeverTaken", {{4, {"U", 0, 0, 0}}}, 0, 0, 0, 0},
        StandCase{"OtherSideNeverMatches", {{4, {"X", 240, 4200, 4680}}}, 240, 4440, 0, 0},
        StandCase{"SideIsComparedExactly", {{4, {"u", 240, 4200, 4680}}}, 240, 4440, 0, 0},
        StandCase{"ExitNineIsTested", {{9, kUpDoor}}, 240, 4440, 1, 9},
        StandCase{"ExitTenIsNever", {{10, kUpDoor}}, 240, 4440, 0, 0},
        StandCase{"ExitTwelveIsNever", {{12, kUpDoor}}, 240, 4440, 0, 0},
        StandCase{"TwoMatchTheHigherWins", {{2, kUpDoor}, {5, kUpDoor}}, 240, 4440, 1, 5},
        StandCase{"TwoExitsOnlyOneMatches", {{2, kUpDoor}, {5, kLeftDoor}}, 240, 4440, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Going through: the fixture's rooms map1-1 (start), map1-2, map1-3, sh1-1

// From the start square (Top 3960, Left 7560) up to Top 2880 and right onto
// the exit line of map1-1's exit 0 at Left 8760.
void walkToTheEastDoor(Headless& h, Mygame& game) {
    press(h, game, vk::Up, 9);
    press(h, game, vk::Right, 9);
    ASSERT_EQ(game.roomfile, "map1-1.dat");
    press(h, game, vk::Right);
}

TEST(RoomChange, WritesTheRoomBackWithoutWhatWasTakenAndComesBackToIt) {
    TempGame folder("rooms");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    game.objstate[2] = "TAKEN";  // the potion
    game.Image2[2].Enabled = false;
    game.anim2.setEnabled(true);

    walkToTheEastDoor(h, game);
    EXPECT_EQ(game.roomfile, "map1-2.dat");
    EXPECT_EQ(game.prevroomfile, "map1-1.dat");
    ASSERT_NE(game.Picture(), nullptr);
    EXPECT_EQ(game.Picture()->name, "\\pics\\map1-2.pic");
    EXPECT_EQ(game.hero.Top, 2880);  // the R entry
    EXPECT_EQ(game.hero.Left, 600);
    EXPECT_EQ(game.onexit, 1);
    EXPECT_FALSE(game.anim2.enabled());
    EXPECT_FALSE(game.weapon2t.enabled()) << "the room left held objects";

    // The room left, on disk: the potion is gone, the lady stays.
    const korvath::RoomFile left = readBack(folder, "map1-1.dat");
    ASSERT_EQ(left.objects.size(), 1u);
    EXPECT_EQ(left.objects[0].sprite, "lady");
    EXPECT_EQ(left.exits.size(), 2u);

    // The room entered: its one object, made and shown; its one exit.
    EXPECT_EQ(game.objcount, 1);
    EXPECT_EQ(game.objloaded, 2);
    ASSERT_TRUE(game.Image2.exists(1));
    EXPECT_FALSE(game.Image2.exists(2));
    EXPECT_TRUE(game.Image2[1].Visible);
    EXPECT_TRUE(game.Image2[1].Enabled);
    EXPECT_EQ(game.objstate[2], "") << "the marks of the room left are gone";
    EXPECT_EQ(game.exittarget[0], "map1-1");
    EXPECT_EQ(game.exittarget[1], "") << "exit slots past the new count are cleared";
    EXPECT_EQ(game.exitline[1], 0);

    // And back through its L exit: the L entry of map1-1, without the potion.
    press(h, game, vk::Left, 3);
    EXPECT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(game.hero.Top, 2880);
    EXPECT_EQ(game.hero.Left, 8400);
    EXPECT_EQ(game.objcount, 1);
    EXPECT_EQ(game.objsprite[1], "lady");
    EXPECT_TRUE(h.messages().empty());
}

TEST(RoomChange, ArrivesAtTheEntryPointOfTheExitsSide) {
    struct Case {
        const char* side;
        int top, left;
    };
    for (const Case& c : {Case{"U", 5400, 4440}, Case{"D", 600, 4320}, Case{"R", 2880, 600},
                          Case{"L", 2760, 8400}}) {
        SCOPED_TRACE(c.side);
        TempGame folder("rooms");
        korvath::RoomFile next = room();
        next.entrydleft = 4320;
        next.entryltop = 2760;
        folder.write("levels/map1-2.dat", korvath::formatRoomFile(next));
        Headless h(folder.root(), programResources());
        Mygame& game = openGame(h);
        game.exitdir[0] = c.side;
        game.exitindex = 0;
        h.app().dispatch([&] { game.nextroom(1); });
        EXPECT_EQ(game.roomfile, "map1-2.dat");
        EXPECT_EQ(game.hero.Top, c.top);
        EXPECT_EQ(game.hero.Left, c.left);
    }
}

// Into sh1-1 from map1-3 the hero arrives at the U entry, whatever the exit.
TEST(RoomChange, SomeRoomsAreEnteredFromAnotherSide) {
    TempGame folder("rooms");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    game.hero.Top = 360;
    game.hero.Left = 4440;
    press(h, game, vk::Up);  // onto map1-1's exit 1, side U, into map1-3
    ASSERT_EQ(game.roomfile, "map1-3.dat");
    EXPECT_EQ(game.hero.Top, 5400);

    game.hero.Top = 2880;
    game.hero.Left = 8640;
    press(h, game, vk::Right);  // map1-3's exit 1, side R, into sh1-1
    EXPECT_EQ(game.roomfile, "sh1-1.dat");
    EXPECT_EQ(game.hero.Top, 5400) << "the U entry, not the R entry";
    EXPECT_EQ(game.hero.Left, 4440);

    // The other way the exit's own side counts: U into map1-3.
    game.hero.Top = 360;
    press(h, game, vk::Up);
    EXPECT_EQ(game.roomfile, "map1-3.dat");
    EXPECT_EQ(game.hero.Top, 5400);
}

// An arrival side of its own needs both the room entered and the room left,
// spelt exactly. The way here: through exit 0 of each room in turn, from
// map1-1, by the side R; only the last room left and entered count.
TEST(RoomChange, AnotherArrivalSideOnlyForTheRoomsOfItsRow) {
    struct Case {
        const char* name;
        std::vector<const char*> way;  // the rooms entered, in turn
        int top, left;                 // where the hero arrives in the last one
    };
    const int uTop = 5400, uLeft = 4440, rTop = 2880, rLeft = 600;
    for (const Case& c : {
             Case{"TheRowsRoomFromTheRowsRoom", {"map1-3", "sh1-1"}, uTop, uLeft},
             Case{"TheRowsRoomFromAnother", {"sh1-1"}, rTop, rLeft},
             Case{"AnotherRoomFromTheRowsRoom", {"map1-3", "map1-2"}, rTop, rLeft},
             Case{"TheRoomEnteredSpeltOtherwise", {"map1-3", "SH1-1"}, rTop, rLeft},
             Case{"TheRoomLeftSpeltOtherwise", {"MAP1-3", "sh1-1"}, rTop, rLeft},
         }) {
        SCOPED_TRACE(c.name);
        TempGame folder("rooms");
        Headless h(folder.root(), programResources());
        Mygame& game = openGame(h);
        for (const char* next : c.way) {
            game.exittarget[0] = next;
            game.exitdir[0] = "R";
            game.exitindex = 0;
            h.app().dispatch([&] { game.nextroom(1); });
            ASSERT_EQ(game.roomfile, std::string(next) + ".dat");
        }
        EXPECT_EQ(game.hero.Top, c.top);
        EXPECT_EQ(game.hero.Left, c.left);
        EXPECT_TRUE(h.messages().empty());
    }
}

TEST(RoomChange, StopsTheMusicOnlyWhenItsStemChanges) {
    TempGame folder("rooms");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    ASSERT_EQ(game.MMControl1.Mode(), platform::MMControl::kPlaying);

    walkToTheEastDoor(h, game);  // town to town
    ASSERT_EQ(game.roomfile, "map1-2.dat");
    EXPECT_EQ(game.MMControl1.Mode(), platform::MMControl::kPlaying);

    press(h, game, vk::Left, 3);  // town to town again
    game.hero.Top = 360;
    game.hero.Left = 4440;
    press(h, game, vk::Up);  // town to field
    ASSERT_EQ(game.roomfile, "map1-3.dat");
    EXPECT_EQ(game.oldmusicname, "town");
    EXPECT_EQ(game.musicname, "field");
    EXPECT_EQ(game.MMControl1.Mode(), platform::MMControl::kStopped);
}

TEST(RoomChange, ClearsExitSlotsUpToTenThatTheNextRoomDoesNotFill) {
    TempGame folder("rooms");
    korvath::RoomFile seven = room(), three = room();
    for (int j = 0; j < 7; ++j)
        seven.exits.push_back({"map1-2", "U", 240, 240 + 480 * j, 240 + 480 * j});
    for (int j = 0; j < 3; ++j)
        three.exits.push_back({"map1-1", "D", 5760, 240 + 480 * j, 240 + 480 * j});
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(seven));
    folder.write("levels/map1-2.dat", korvath::formatRoomFile(three));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    game.exittarget[12] = "far";  // beyond slot 10: left as it is
    game.hero.Top = 240;
    game.hero.Left = 240 + 480 * 6;
    h.press(game, 'A');  // any key on an exit line changes the room
    ASSERT_EQ(game.roomfile, "map1-2.dat");

    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(game.exittarget[j], j < 3 ? "map1-1" : "");
        EXPECT_EQ(game.exitdir[j], j < 3 ? "D" : "");
        EXPECT_EQ(game.exitlow[j], j < 3 ? 240 + 480 * j : 0);
    }
    EXPECT_EQ(game.exittarget[12], "far");
    game.hero.Top = 240;
    game.hero.Left = 240 + 480 * 5;  // on the old exit 5
    EXPECT_EQ(game.fncnplace(), 0);
}

// Slots 11..25 are reset like slots 1..10: a mark left by the room before
// would keep an object of the next room from being picked up.
TEST(RoomChange, ResetsTheMarksOfEveryObjectSlot) {
    TempGame folder("rooms");
    korvath::RoomFile many = room();
    for (int i = 1; i <= 25; ++i) many.objects.push_back({"potion", "object", 120 * i, 240});
    many.exits.push_back({"map1-2", "R", 8760, 2640, 3120});
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(many));
    many.exits = {{"map1-1", "L", 240, 2640, 3120}};
    folder.write("levels/map1-2.dat", korvath::formatRoomFile(many));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    for (int i = 1; i <= 25; ++i) {
        game.objstate[i] = "TAKEN";
        game.hitcount[i] = 3;
        game.wandercount[i] = 9;
    }
    game.hero.Top = 2880;
    game.hero.Left = 8760;
    h.press(game, vk::Space);
    ASSERT_EQ(game.roomfile, "map1-2.dat");
    for (int i = 1; i <= 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(game.objstate[i], "");
        EXPECT_EQ(game.hitcount[i], 0);
        EXPECT_EQ(game.wandercount[i], 0);
        EXPECT_TRUE(game.Image2[i].Enabled);
    }
    EXPECT_EQ(game.objloaded, 26);
    EXPECT_EQ(readBack(folder, "map1-1.dat").objects.size(), 0u) << "all taken when it was left";
}

// An exit back into the room the hero stands in reads what was just written.
TEST(RoomChange, AnExitIntoTheSameRoomReadsItBackFromDisk) {
    TempGame folder("rooms");
    korvath::RoomFile loop = room();
    loop.objects = {{"potion", "object", 2400, 6000}, {"lady", "still", 1200, 1200}};
    loop.exits = {{"map1-1", "R", 8760, 2640, 3120}};
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(loop));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    game.objstate[1] = "TAKEN";
    game.hero.Top = 2880;
    game.hero.Left = 8760;
    h.press(game, vk::Space);
    EXPECT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(game.objcount, 1);
    EXPECT_EQ(game.objsprite[1], "lady");
    EXPECT_EQ(game.hero.Left, 600);
}

// The story copied another version over the room the hero stands in: leaving
// must not write the old room over it. Only that one time.
TEST(RoomChange, KeepsAVersionTheStoryPutInPlace) {
    TempGame folder("rooms");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    korvath::RoomFile version = readBack(folder, "map1-1.dat");
    version.objects.push_back({"potion", "object", 4680, 1920});
    const std::string versionText = korvath::formatRoomFile(version);
    folder.write("levels/map1-1.dat", versionText);
    game.roomFileReplaced = true;
    game.objstate[1] = "TAKEN";

    walkToTheEastDoor(h, game);
    ASSERT_EQ(game.roomfile, "map1-2.dat");
    EXPECT_EQ(folder.read("levels/map1-1.dat"), versionText);
    EXPECT_FALSE(game.roomFileReplaced);

    // Back in, take the lady's mark, and out again: now it is written.
    press(h, game, vk::Left, 3);
    ASSERT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(game.objcount, 3);
    game.objstate[3] = "TAKEN";
    game.hero.Top = 2880;
    game.hero.Left = 8760;
    h.press(game, vk::Space);
    ASSERT_EQ(game.roomfile, "map1-2.dat");
    EXPECT_EQ(readBack(folder, "map1-1.dat").objects.size(), 2u);
}

// ---- Rooms that cannot be entered: the hero stays, nothing is written, and
// the player is told once.

struct Closed {
    const char* name;
    void (*breakIt)(const TempGame&, Mygame&);
    const char* message;
};

void PrintTo(const Closed& c, std::ostream* os) {
    *os << c.name;
}

class ClosedExit : public testing::TestWithParam<Closed> {};

TEST_P(ClosedExit, LeavesThePlayerWhereHeIsAndSaysSoOnce) {
    const Closed& c = GetParam();
    TempGame folder("rooms");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h);
    c.breakIt(folder, game);
    game.objstate[2] = "TAKEN";
    game.Image2[2].Enabled = false;
    const auto before = folder.snapshot("levels");

    press(h, game, vk::Up, 9);
    press(h, game, vk::Right, 10);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find(c.message), std::string::npos) << h.messages()[0].text;
    EXPECT_EQ(h.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(game.hero.Top, 2880);
    EXPECT_EQ(game.hero.Left, 8760);
    EXPECT_EQ(game.objloaded, 3);
    EXPECT_TRUE(game.Image2.exists(1));
    EXPECT_EQ(game.objstate[2], "TAKEN");
    EXPECT_EQ(game.exittarget[0], c.name == std::string("NotAPlainName") ? "../map1-2" : "map1-2");
    EXPECT_EQ(game.Picture()->name, "mygame.png");
    EXPECT_EQ(folder.snapshot("levels"), before);

    // Standing on the exit, more keys: no more messages.
    press(h, game, vk::Down, 2);  // along the exit line
    h.press(game, vk::Space);
    EXPECT_EQ(h.messages().size(), 1u);
    // Off it and on again: told again.
    h.press(game, vk::Left);
    h.press(game, vk::Right);
    EXPECT_EQ(h.messages().size(), 2u);
    EXPECT_EQ(folder.snapshot("levels"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ClosedExit,
    testing::Values(
        Closed{"NoRoomFile", [](const TempGame& f, Mygame&) { f.remove("levels/map1-2.dat"); },
               "cannot find \"\\levels\\map1-2.dat\""},
        Closed{"BrokenRoomFile",
               [](const TempGame& f, Mygame&) {
                   f.write("levels/map1-2.dat", f.read("levels/map1-2.dat") + "more\n");
               },
               "\\levels\\map1-2.dat, line 27:"},
        Closed{"RoomFileTooLarge",
               [](const TempGame& f, Mygame&) {
                   const std::string room = f.read("levels/map1-2.dat");
                   f.write(
                       "levels/map1-2.dat",
                       room + std::string(platform::kRoomFileLimit.bytes + 1 - room.size(), '\n'));
               },
               "map1-2.dat\" is larger than the 256 KB a room file may be"},
        Closed{"NoPicture", [](const TempGame& f, Mygame&) { f.remove("pics/map1-2.pic"); },
               "\\pics\\map1-2.pic"},
        Closed{"PictureTooLarge",
               [](const TempGame& f, Mygame&) {
                   std::filesystem::resize_file(f.root() / "pics" / "map1-2.pic",
                                                platform::kPictureLimit.bytes + 1);
               },
               "\\pics\\map1-2.pic"},
        Closed{"PictureIsNoPicture",
               [](const TempGame& f, Mygame&) { f.write("pics/map1-2.pic", "not a picture"); },
               "\\pics\\map1-2.pic"},
        Closed{"NotAPlainName",
               [](const TempGame& f, Mygame& g) {
                   f.write("map1-2.dat", f.read("levels/map1-2.dat"));
                   g.exittarget[0] = "../map1-2";
               },
               "\"../map1-2\", which is not a plain file name"},
        Closed{"RoomLeftCannotBeWritten",
               [](const TempGame& f, Mygame&) {
                   f.remove("levels/map1-1.dat");
                   std::filesystem::create_directory(f.root() / "levels" / "map1-1.dat");
               },
               "the room being left cannot be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
