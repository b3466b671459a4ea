// The hero's death: die pictures, the hit points hidden, "GAME OVER", and
// the title window three seconds after the death, whatever else is open.
#include <gtest/gtest.h>

#include "story/form2.h"
#include "support/arena.h"
#include "windows/titleform.h"

namespace {

using testing_support::Arena;

// The touch that takes the hero below zero switches the death on; from then
// on the sequence runs to its end, whatever happens to his health.
TEST(HeroDeath, RunsItsThirtyTicksAndReturnsToTheTitle) {
    Arena arena({{"rat", "hostile", 2880, 4440}});
    Mygame& game = arena.game();
    game.health = 0;
    arena.h().advance(100);
    ASSERT_TRUE(game.herodie.enabled());
    EXPECT_EQ(game.dietick, 0);
    game.health = 25;  // a potion taken before the first tick changes nothing

    struct Tick {
        int dietick;  // after the tick
        const char* hero;
        bool healthShown, gameOverShown;
    };
    const Tick ticks[] = {
        {1, "\\char\\die.spr", true, false},
        {2, "\\char\\die2.spr", true, false},
        {3, "\\char\\die.spr", true, false},
        {4, "", false, false},
        {5, "", false, true},
        {30, "", false, true},
    };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.dietick);
        // The herodie timer ticks 100 ms after it was switched on, then
        // every 100 ms.
        while (game.dietick < t.dietick) arena.h().advance(100);
        EXPECT_EQ(game.dietick, t.dietick);
        EXPECT_EQ(game.hero.pictureName(), t.hero);
        EXPECT_EQ(game.healthstatus.Visible, t.healthShown);
        EXPECT_EQ(game.goverlbl.Visible, t.gameOverShown);
        EXPECT_EQ(game.goverlbl.Caption, "GAME OVER");
        EXPECT_TRUE(game.loaded());
    }
    EXPECT_FALSE(arena.h().form<titleform>().loaded());

    arena.h().advance(100);  // the tick that finds 30
    EXPECT_FALSE(game.loaded());
    EXPECT_TRUE(arena.h().form<titleform>().visible());
    EXPECT_EQ(arena.h().app().activeForm(), &arena.h().form<titleform>());
    EXPECT_EQ(game.dietick, 31);
    EXPECT_EQ(arena.h().nowMs(), 100 + 3100);
}

// The sequence counts its ticks in `dietick`, which the key handler reads:
// from the second tick on, no key reaches the hero.
TEST(HeroDeath, CountsFromTheFirstTick) {
    Arena arena({});
    Mygame& game = arena.game();
    game.herodie.setEnabled(true);
    arena.h().advance(99);
    EXPECT_EQ(game.dietick, 0);
    arena.h().advance(1);
    EXPECT_EQ(game.dietick, 1);
}

TEST(HeroDeath, TheTitleComesBackEvenWithTheConversationOpen) {
    Arena arena({});
    Mygame& game = arena.game();
    arena.h().app().dispatch([&] { game.herodie.setEnabled(true); });
    Form2& talk = testing_support::talkTo(arena.h(), game, "lady");
    arena.h().advance(3100);
    EXPECT_FALSE(game.loaded());
    EXPECT_TRUE(arena.h().form<titleform>().visible());
    EXPECT_FALSE(talk.loaded()) << "the conversation closes with the play window";
    // Nothing of the play window ticks any more.
    arena.h().advance(1000);
    EXPECT_FALSE(game.loaded());
    EXPECT_EQ(game.dietick, 31);
}

}  // namespace
