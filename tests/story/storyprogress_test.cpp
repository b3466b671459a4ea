// The story-progress tick: step words become room versions, a higher
// progress, an answer word and faster bosses; the cheat word; the end of a
// conversation.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "support/play.h"
#include "support/tempgame.h"

namespace {

using platform::headless::Headless;
using testing_support::openGame;

// What one story step must do: which version file it copies over which room file, and the two boss
// timer intervals it leaves behind.
struct StepCase {
    int n;
    const char* version;  // nullptr: nothing copied
    const char* room;
    int weapon3t, bigcheese;  // intervals after the step
};

// Names each case after its step word in the test output.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "prog" << c.n;
}

// Steps 17 and 18 both write level1c.dat, first from .da1 and then from .da2, so one room can take
// several versions in turn. Step 5 copies nothing, and only steps 4, 7, 12, 13 and 15 leave
// intervals other than 75 and 100.
const StepCase kSteps[] = {
    {1, "map1-3.da1", "map1-3.dat", 75, 100},
    {2, "sh1-9.da1", "sh1-9.dat", 75, 100},
    {3, "map1-6.da1", "map1-6.dat", 75, 100},
    {4, "map2-5.da1", "map2-5.dat", 38, 70},
    {5, nullptr, nullptr, 75, 100},
    {6, "sh4-11.da1", "sh4-11.dat", 75, 100},
    {7, "map6-1.da1", "map6-1.dat", 30, 70},
    {8, "sh5-5.da1", "sh5-5.dat", 75, 100},
    {9, "sh5-4.da1", "sh5-4.dat", 75, 100},
    {10, "sh5-10.da1", "sh5-10.dat", 75, 100},
    {11, "map7-3.da1", "map7-3.dat", 75, 100},
    {12, "map4-6.da1", "map4-6.dat", 25, 50},
    {13, "map5-3.da1", "map5-3.dat", 25, 50},
    {14, "sh2-11.da1", "sh2-11.dat", 75, 100},
    {15, "map9-1.da1", "map9-1.dat", 12, 25},
    {16, "map9-6.da1", "map9-6.dat", 75, 100},
    {17, "level1c.da1", "level1c.dat", 75, 100},
    {18, "level1c.da2", "level1c.dat", 75, 100},
    {19, "level1d.da1", "level1d.dat", 75, 100},
    {20, "level1j.da1", "level1j.dat", 75, 100},
};

// The story fixture with every room a step replaces and every version, each
// file saying what it is.
class StoryGame : public TempGame {
public:
    // Each version and each room gets its own content, so a snapshot shows which file went where:
    // after prog1, map1-3.dat reads "version map1-3.da1".
    StoryGame() : TempGame("story") {
        for (const StepCase& s : kSteps) {
            if (!s.version) continue;
            write(std::string("levels/") + s.version, std::string("version ") + s.version + "\n");
            write(std::string("levels/") + s.room, std::string("room ") + s.room + "\n");
        }
    }
};

class StoryStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(StoryStep, CopiesItsVersionRaisesTheProgressAndAnswers) {
    const StepCase& c = GetParam();
    StoryGame folder;
    const auto before = folder.snapshot("levels");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    game.prognumber = c.n;
    game.datatransfer.Caption = "prog" + std::to_string(c.n);

    // The story timer ticks every 100 ms. At 99 ms the word still waits, and the 1 ms more reaches
    // the tick.
    h.advance(99);
    EXPECT_EQ(game.prognumber, c.n) << "the word waits for the next tick";
    h.advance(1);
    // Only the step's room may change, and only to the exact content of its version.
    auto expected = before;
    if (c.version) expected[c.room] = before.at(c.version);
    EXPECT_EQ(folder.snapshot("levels"), expected);
    EXPECT_EQ(game.prognumber, c.n + 1);
    EXPECT_EQ(game.datatransfer.Caption, "dprog" + std::to_string(c.n));
    EXPECT_EQ(game.weapon3t.interval(), c.weapon3t);
    EXPECT_EQ(game.bigcheese.interval(), c.bigcheese);
    // The hero stands in map1-1, which no step replaces, so no step may mark the present room as
    // replaced.
    EXPECT_FALSE(game.roomFileReplaced) << "the hero stands in map1-1";

    // The answer word runs the step once; the next ticks change nothing more
    // (only "dprog12" holds the progress at 13).
    h.advance(500);
    // Five more ticks with the answer word in place must copy nothing again and raise the progress
    // no further.
    EXPECT_EQ(folder.snapshot("levels"), expected);
    EXPECT_EQ(game.prognumber, c.n == 12 ? 13 : c.n + 1);
    // Passes when nothing was logged, or when the last log line is not a report about a story
    // step.
    EXPECT_TRUE(h.app().log().lines().empty() ||
                h.app().log().lines().back().find("story step") == std::string::npos);
}

// Cases are named prog1 to prog20.
INSTANTIATE_TEST_SUITE_P(Steps, StoryStep, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return "prog" + std::to_string(info.param.n); });

// The word picks the step, not the progress. "prog2" at progress 7 copies step 2's version, yet
// the progress rises by one from where it stood, 7 to 8, not to 3.
TEST(StoryProgress, AStepWordRunsItsStepWhateverTheProgress) {
    StoryGame folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    game.prognumber = 7;
    game.datatransfer.Caption = "prog2";
    h.advance(100);
    EXPECT_EQ(game.prognumber, 8);
    EXPECT_EQ(folder.read("levels/sh1-9.dat"), "version sh1-9.da1\n");
    EXPECT_EQ(game.datatransfer.Caption, "dprog2");
}

// Near misses are not step words and are left in the label untouched: out of range, other case, a
// leading zero, a trailing space, an answer word, the cheat's own answer, a lowercase cheat word,
// and an empty label.
TEST(StoryProgress, OtherWordsAreLeftAlone) {
    StoryGame folder;
    const auto before = folder.snapshot("levels");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    for (const char* word : {"prog21", "prog0", "Prog1", "prog01", "prog1 ", "dprog5", "XBSLFTKG",
                             "level3", "yddyf4", ""}) {
        SCOPED_TRACE(word);
        game.datatransfer.Caption = word;
        h.advance(100);
        EXPECT_EQ(game.datatransfer.Caption, word);
        EXPECT_EQ(game.prognumber, 1);
        EXPECT_EQ(game.maxhealth, 5);
    }
    EXPECT_EQ(folder.snapshot("levels"), before);
}

// While the label reads "dprog12", each tick sets the progress back to 13, as 5 becomes 13 again
// here. "dprog13" holds nothing, so 5 stays 5.
TEST(StoryProgress, TheAnswerToStepTwelveHoldsTheProgressAtThirteen) {
    StoryGame folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    game.prognumber = 12;
    game.datatransfer.Caption = "prog12";
    h.advance(100);
    EXPECT_EQ(game.prognumber, 13);
    game.prognumber = 5;
    h.advance(100);
    EXPECT_EQ(game.prognumber, 13) << "held while the label reads dprog12";

    game.datatransfer.Caption = "prog13";
    h.advance(100);
    EXPECT_EQ(game.prognumber, 14);
    game.prognumber = 5;
    h.advance(100);
    EXPECT_EQ(game.prognumber, 5) << "dprog13 holds nothing";
}

// "YDDYF4" sets health and maximum health to 1000 and swaps itself for "XBSLFTKG". Later ticks
// ignore that word, so the lowered health of 3 is not refilled, and the progress of 9 is
// unchanged.
TEST(StoryProgress, TheCheatWordGivesAThousandHitPointsOnce) {
    StoryGame folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    game.prognumber = 9;
    game.datatransfer.Caption = "YDDYF4";
    h.advance(100);
    EXPECT_EQ(game.health, 1000);
    EXPECT_EQ(game.maxhealth, 1000);
    EXPECT_EQ(game.datatransfer.Caption, "XBSLFTKG");
    EXPECT_EQ(game.prognumber, 9);
    game.health = 3;
    h.advance(300);
    EXPECT_EQ(game.health, 3);
    EXPECT_EQ(game.datatransfer.Caption, "XBSLFTKG");
}

// "walk" in the second label clears talking and the label on the same tick in which "prog3" runs,
// and the progress goes from 1 to 2. "Walk" with a capital W does not end the talk.
TEST(StoryProgress, WalkEndsTheConversationOnTheSameTick) {
    StoryGame folder;
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    game.talking = 1;
    game.datatransfer2.Caption = "walk";
    game.datatransfer.Caption = "prog3";
    h.advance(100);
    EXPECT_EQ(game.talking, 0);
    EXPECT_EQ(game.datatransfer2.Caption, "");
    EXPECT_EQ(game.prognumber, 2) << "a step and the end of a talk in one tick";

    game.talking = 1;
    game.datatransfer2.Caption = "Walk";
    h.advance(100);
    EXPECT_EQ(game.talking, 1);
}

// A missing version leaves the room file alone and says so once; the step
// still counts, so it is not tried again on every tick.
TEST(StoryProgress, AMissingVersionStillCountsTheStep) {
    // With map1-6.da1 removed, ten ticks still leave the levels folder as it was.
    StoryGame folder;
    folder.remove("levels/map1-6.da1");
    const auto before = folder.snapshot("levels");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    game.prognumber = 3;
    // The hero stands in the step's own room, yet nothing was copied, so the room is not marked.
    game.roomfile = "map1-6.dat";
    game.datatransfer.Caption = "prog3";
    h.advance(1000);
    EXPECT_EQ(folder.snapshot("levels"), before);
    EXPECT_EQ(game.prognumber, 4);
    EXPECT_EQ(game.datatransfer.Caption, "dprog3");
    EXPECT_FALSE(game.roomFileReplaced) << "the room file still holds the room";
    // Every log line naming the missing version must name story step 3, and exactly one such line
    // may appear over the ten ticks.
    int lines = 0;
    for (const auto& line : h.app().log().lines()) {
        if (line.find("map1-6.da1") == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.find("story step 3"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);
}

// A step that replaces the room the hero stands in marks it, so that leaving
// the room does not write the old room back over the new version.
TEST(StoryProgress, ReplacingThePresentRoomIsMarked) {
    // The present room counts as replaced when its name matches the step's room in any letter
    // case. Another extension, no extension, or another room leaves it unmarked, while the step
    // copies map1-5.da1's version in every case.
    struct Case {
        const char* roomfile;
        bool marked;
    };
    for (const Case& c :
         {Case{"map5-3.dat", true}, Case{"MAP5-3.DAT", true}, Case{"Map5-3.dat", true},
          Case{"map5-3.da1", false}, Case{"map5-3", false}, Case{"map1-1.dat", false}}) {
        SCOPED_TRACE(c.roomfile);
        StoryGame folder;
        Headless h(folder.root(), programResources());
        Mygame& game = openGame(h, "level1");
        game.prognumber = 13;
        game.roomfile = c.roomfile;
        game.datatransfer.Caption = "prog13";
        h.advance(100);
        EXPECT_EQ(game.roomFileReplaced, c.marked);
        EXPECT_EQ(folder.read("levels/map5-3.dat"), "version map5-3.da1\n");
    }
}

}  // namespace
