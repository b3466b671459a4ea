// Items: picking one up once, and what its word does to the hero's health
// and the story.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "playwindow/roomfile.h"
#include "support/playwindow.h"
#include "support/tempgame.h"

namespace {

using platform::headless::Headless;
using testing_support::openGame;

struct ItemCase {
    const char* name;
    const char* word;
    int prognumber;
    int healthBefore, healthAfter;
    const char* posted;  // the play window's datatransfer afterwards
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

class Item : public testing::TestWithParam<ItemCase> {};

// At "level3": a potion heals 5, up to 15.
TEST_P(Item, IsTakenAndDoesWhatItsWordSays) {
    // Each row puts its word into object slot 2 of the first room, opens a level3 game and picks
    // that object up twice; the second pick-up must change nothing.
    const ItemCase& c = GetParam();
    TempGame folder("rooms");
    // The room file is parsed, given new objects and written back before the window opens, so the
    // game loads the room with this row's word in it.
    korvath::RoomFile room =
        *korvath::parseRoomFile(folder.read("levels/map1-1.dat"), "map1-1.dat").room;
    // Objects get slots in file order: the lady is slot 1 and the item under test is slot 2, which
    // is the index passed to objfind below.
    room.objects = {{"lady", "still", 1200, 1200}, {c.word, "object", 2400, 6000}};
    folder.write("levels/map1-1.dat", korvath::formatRoomFile(room));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level3");
    game.prognumber = c.prognumber;
    game.health = c.healthBefore;
    // "dprog1" is the baseline caption, so any other caption afterwards is a progress word that
    // the pick-up posted.
    game.datatransfer.Caption = "dprog1";

    // objfind runs inside dispatch, so it runs where the window's own event handlers run.
    h.app().dispatch([&] { game.objfind(2, c.word); });
    EXPECT_EQ(game.objstate[2], "TAKEN");
    EXPECT_FALSE(game.Image2[2].Visible);
    EXPECT_FALSE(game.Image2[2].Enabled);
    EXPECT_EQ(game.health, c.healthAfter);
    EXPECT_EQ(game.datatransfer.Caption, c.posted);
    // Only the picked-up slot is marked; the lady in slot 1 keeps an empty state.
    EXPECT_EQ(game.objstate[1], "");

    // Taken once only: a second pick-up does nothing.
    game.health = 1;
    game.datatransfer.Caption = "dprog1";
    h.app().dispatch([&] { game.objfind(2, c.word); });
    EXPECT_EQ(game.health, 1);
    EXPECT_EQ(game.datatransfer.Caption, "dprog1");
}

// Potion adds 5 and stops at 15 (12 goes to 15, 0 goes to 5). Walk sets health to 3. Key posts
// "progN" only at 2, 6, 8, 9, 10, 14 and 17 to 20, and gem only at 3, 4, 7, 11, 13 and 15. At any
// other number, for any other word, or for a word that differs only in case, the caption stays
// "dprog1" and health stays the same.
INSTANTIATE_TEST_SUITE_P(
    Words, Item,
    testing::Values(ItemCase{"PotionHeals", "potion", 1, 5, 10, "dprog1"},
                    ItemCase{"PotionStopsAtTheMaximum", "potion", 1, 12, 15, "dprog1"},
                    ItemCase{"PotionAtFullHealth", "potion", 1, 15, 15, "dprog1"},
                    ItemCase{"PotionFromNothing", "potion", 1, 0, 5, "dprog1"},
                    ItemCase{"WalkSetsThree", "walk", 1, 15, 3, "dprog1"},
                    ItemCase{"KeyAtTwo", "key", 2, 15, 15, "prog2"},
                    ItemCase{"KeyAtSix", "key", 6, 15, 15, "prog6"},
                    ItemCase{"KeyAtEight", "key", 8, 15, 15, "prog8"},
                    ItemCase{"KeyAtNine", "key", 9, 15, 15, "prog9"},
                    ItemCase{"KeyAtTen", "key", 10, 15, 15, "prog10"},
                    ItemCase{"KeyAtFourteen", "key", 14, 15, 15, "prog14"},
                    ItemCase{"KeyAtSeventeen", "key", 17, 15, 15, "prog17"},
                    ItemCase{"KeyAtEighteen", "key", 18, 15, 15, "prog18"},
                    ItemCase{"KeyAtNineteen", "key", 19, 15, 15, "prog19"},
                    ItemCase{"KeyAtTwenty", "key", 20, 15, 15, "prog20"},
                    ItemCase{"KeyAtThree", "key", 3, 15, 15, "dprog1"},
                    ItemCase{"KeyAtOne", "key", 1, 15, 15, "dprog1"},
                    ItemCase{"KeyAtTwentyOne", "key", 21, 15, 15, "dprog1"},
                    ItemCase{"GemAtThree", "gem", 3, 15, 15, "prog3"},
                    ItemCase{"GemAtFour", "gem", 4, 15, 15, "prog4"},
                    ItemCase{"GemAtSeven", "gem", 7, 15, 15, "prog7"},
                    ItemCase{"GemAtEleven", "gem", 11, 15, 15, "prog11"},
                    ItemCase{"GemAtThirteen", "gem", 13, 15, 15, "prog13"},
                    ItemCase{"GemAtFifteen", "gem", 15, 15, 15, "prog15"},
                    ItemCase{"GemAtTwo", "gem", 2, 15, 15, "dprog1"},
                    ItemCase{"GemAtSix", "gem", 6, 15, 15, "dprog1"},
                    ItemCase{"OtherWord", "rock", 2, 4, 4, "dprog1"},
                    ItemCase{"WordsAreComparedExactly", "Potion", 1, 4, 4, "dprog1"},
                    ItemCase{"KeyWordsAreComparedExactly", "KEY", 2, 4, 4, "dprog1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A disabled image is not picked up, and an index with no object is ignored without error.
TEST(Item, ADisabledObjectIsNotPickedUp) {
    TempGame folder("rooms");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level3");
    game.health = 4;
    game.Image2[2].Enabled = false;  // the potion, as a killed monster's image would be
    h.app().dispatch([&] {
        game.objfind(2, "potion");
        game.objfind(9, "potion");  // no such object
    });
    // Neither call marks the slot, changes health or hides the image.
    EXPECT_EQ(game.objstate[2], "");
    EXPECT_EQ(game.health, 4);
    EXPECT_TRUE(game.Image2[2].Visible);
}

}  // namespace
