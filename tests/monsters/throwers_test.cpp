// The throwers: the throw roll when the thrower stood in the hero's row or
// column before its step, one fireball per thrower, and the hero turned by
// its touch.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

korvath::ObjectRecord rat(const char* kind, int top, int left) {
    return {"rat", kind, top, left};
}

struct ThrowCase {
    const char* what;
    int top, left;  // the thrower; the hero stands at 2880, 4440
    int axis;
    int roll;  // 0: no roll is drawn
    bool thrown;
    int afterTop, afterLeft, facing;  // the thrower after its step
};

std::ostream& operator<<(std::ostream& os, const ThrowCase& c) {
    return os << c.what;
}

class Throw : public testing::TestWithParam<ThrowCase> {};

TEST_P(Throw, RollsWhenAlignedBeforeItsStep) {
    const ThrowCase& c = GetParam();
    Arena arena({rat("thrower", c.top, c.left)});
    Mygame& game = arena.game();
    arena.random().script({drawFor(c.axis, 2)});
    if (c.roll) arena.random().script({drawFor(c.roll, 10)});
    arena.random().script({0.95});  // never drawn
    arena.h().advance(100);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u);
    if (c.roll) {
        EXPECT_EQ(game.shotroll, c.roll);
    }
    EXPECT_EQ(game.Image2[1].Top, c.afterTop);
    EXPECT_EQ(game.Image2[1].Left, c.afterLeft);
    EXPECT_EQ(game.facing[1], c.facing);
    const platform::Image& fireball = game.projectile2[1];
    EXPECT_EQ(fireball.Visible, c.thrown);
    EXPECT_EQ(fireball.Enabled, c.thrown);
    EXPECT_EQ(game.weapon2t.enabled(), c.thrown);
    if (c.thrown) {
        EXPECT_EQ(fireball.Top, c.afterTop);
        EXPECT_EQ(fireball.Left, c.afterLeft);
    }
    EXPECT_FALSE(game.projectile3[1].Visible);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Throw,
    testing::Values(ThrowCase{"column, 10 throws", 600, 4440, 2, 10, true, 720, 4440, 2},
                    ThrowCase{"column, 9 does not", 600, 4440, 1, 9, false, 720, 4440, 2},
                    ThrowCase{"row, 10 throws", 2880, 8040, 1, 10, true, 2880, 7920, 4},
                    ThrowCase{"row, 1 does not", 2880, 8040, 2, 1, false, 2880, 7920, 4},
                    ThrowCase{"stepped into the column: no roll", 600, 4560, 2, 0, false, 600, 4440,
                              4},
                    ThrowCase{"in neither", 600, 600, 1, 0, false, 720, 600, 2}));

// While its fireball flies a thrower draws no roll; once the fireball is
// idle again it may throw on its next tick.
TEST(Throw, OneFireballAtATime) {
    Arena arena({rat("thrower3", 600, 4440)});
    Mygame& game = arena.game();
    platform::Image& fireball = game.projectile2[1];
    fireball.Visible = true;
    fireball.Enabled = true;
    fireball.Top = 3000;
    arena.random().script({drawFor(1, 2), 0.95});
    arena.h().advance(50);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u);
    EXPECT_EQ(fireball.Top, 3000);
    EXPECT_EQ(game.facing[1], 0) << "kept while its fireball flies";

    fireball.Visible = false;
    fireball.Enabled = false;
    // The 0.95 left is the axis draw (in his column it steps down either
    // way); then a 10.
    arena.random().script({drawFor(10, 10)});
    arena.h().advance(50);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_TRUE(fireball.Visible);
    EXPECT_EQ(fireball.Top, 840);
    EXPECT_EQ(game.facing[1], 2);
}

// On the hero's square a thrower is aligned both ways: it may throw from
// there, then its touch turns the hero along its facing (a direction code),
// pushes him and costs one point, with the sound or without it.
TEST(Throw, ItsTouchTurnsTheHero) {
    for (int soundon : {1, 0}) {
        SCOPED_TRACE(soundon ? "sound on" : "sound off");
        Arena arena({rat("thrower2", 2880, 4440)});
        Mygame& game = arena.game();
        game.soundon = soundon;
        game.facing[1] = 6;
        game.lastkey = 38;
        arena.random().script({drawFor(1, 2), drawFor(10, 10)});
        arena.h().advance(20);
        EXPECT_EQ(arena.random().scriptedLeft(), 0u);
        EXPECT_TRUE(game.projectile2[1].Visible);
        EXPECT_EQ(game.projectile2[1].Top, 2880);
        EXPECT_EQ(game.projectile2[1].Left, 4440);
        EXPECT_EQ(game.lastkey, 6);
        EXPECT_EQ(game.hero.Left, 4440 + 960);
        EXPECT_EQ(game.health, 24);
        EXPECT_EQ(arena.played("hurt.snd"), soundon);
    }
}

}  // namespace
