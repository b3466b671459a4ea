// The teleporters: with the fireball idle, one chance in ten to jump into the
// hero's column or row, onto a multiple of 360 twips, and shoot from there;
// "teleporter2" and the boss built on them take two points a touch.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

korvath::ObjectRecord rat(const char* kind, int top, int left) {
    return {"rat", kind, top, left};
}

struct JumpCase {
    int teleside, rowPick, columnPick;  // the three draws of the jump, 1..10
    int top, left;                      // where it lands
};

std::ostream& operator<<(std::ostream& os, const JumpCase& c) {
    return os << "side " << c.teleside << ", picks " << c.rowPick << " and " << c.columnPick;
}

class Jump : public testing::TestWithParam<JumpCase> {};

// The teleporter first steps down toward the hero (facing 2), then jumps;
// the fireball starts where it lands and keeps the step's facing.
TEST_P(Jump, IntoTheHerosColumnOrRow) {
    const JumpCase& c = GetParam();
    Arena arena({rat("teleporter", 600, 600)});
    Mygame& game = arena.game();
    arena.random().script({drawFor(1, 2), drawFor(10, 10), drawFor(c.teleside, 10),
                           drawFor(c.rowPick, 10), drawFor(c.columnPick, 10)});
    arena.h().advance(100);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.teleside, c.teleside);
    EXPECT_EQ(game.shotroll, 3 * c.rowPick);
    EXPECT_EQ(game.teleleft, 3 * c.columnPick);
    EXPECT_EQ(game.Image2[1].Top, c.top);
    EXPECT_EQ(game.Image2[1].Left, c.left);
    EXPECT_EQ(game.facing[1], 2);
    const platform::Image& fireball = game.projectile2[1];
    EXPECT_TRUE(fireball.Visible);
    EXPECT_TRUE(fireball.Enabled);
    EXPECT_EQ(fireball.Top, c.top);
    EXPECT_EQ(fireball.Left, c.left);
    EXPECT_TRUE(game.weapon2t.enabled());
    EXPECT_EQ(game.health, 25);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Jump,
    testing::Values(JumpCase{6, 1, 10, 360, 4440}, JumpCase{10, 10, 1, 3600, 4440},
                    JumpCase{7, 4, 4, 1440, 4440}, JumpCase{5, 10, 1, 2880, 360},
                    JumpCase{1, 1, 10, 2880, 3600}, JumpCase{3, 6, 7, 2880, 2520}));

// A roll below 10 is no jump, and while the fireball flies nothing is rolled.
TEST(Jump, OnlyOnATenAndOnlyWithTheFireballIdle) {
    Arena arena({rat("teleporter3", 600, 600)});
    Mygame& game = arena.game();
    arena.random().script({drawFor(1, 2), drawFor(9, 10)});
    arena.h().advance(50);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.Image2[1].Top, 720);
    EXPECT_EQ(game.Image2[1].Left, 600);
    EXPECT_FALSE(game.projectile2[1].Visible);

    game.projectile2[1].Visible = true;
    game.projectile2[1].Enabled = true;
    arena.random().script({drawFor(1, 2), drawFor(10, 10)});
    arena.h().advance(50);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u);
    EXPECT_EQ(game.Image2[1].Top, 840);
    EXPECT_EQ(game.Image2[1].Left, 600);
}

struct LandingCase {
    const char* kind;
    int interval;
    double health;  // before the touch
    double after;
    bool dying;
};

std::ostream& operator<<(std::ostream& os, const LandingCase& c) {
    return os << c.kind << " at health " << c.health;
}

class LandOnTheHero : public testing::TestWithParam<LandingCase> {};

// Landing on the hero's square is a touch in the same tick: the push along
// the step's facing and the kind's damage, and the death test after it.
TEST_P(LandOnTheHero, TouchesHimInTheSameTick) {
    const LandingCase& c = GetParam();
    Arena arena({rat(c.kind, 600, 600)}, {}, 3600, 4440);
    Mygame& game = arena.game();
    game.health = c.health;
    arena.random().script(
        {drawFor(1, 2), drawFor(10, 10), drawFor(6, 10), drawFor(10, 10), drawFor(1, 10)});
    arena.h().advance(c.interval);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.Image2[1].Top, 3600);
    EXPECT_EQ(game.Image2[1].Left, 4440);
    EXPECT_EQ(game.hero.Top, 3600 + 960);
    EXPECT_EQ(game.health, c.after);
    EXPECT_EQ(game.herodie.enabled(), c.dying);
    EXPECT_EQ(arena.played("hurt.snd"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LandOnTheHero,
                         testing::Values(LandingCase{"teleporter", 100, 1, 0, false},
                                         LandingCase{"teleporter2", 20, 1, -1, true},
                                         LandingCase{"teleporter2", 20, 25, 23, false},
                                         LandingCase{"teleporter3", 50, 1, 0, false},
                                         LandingCase{"bigcheese", 100, 1, -1, true}));

// The jump asks no wall: it may land inside one.
TEST(Jump, LandsInsideAWall) {
    const korvath::WallRecord wall{"wall", 4000, 1000, 5000, 2000};
    Arena arena({rat("teleporter", 600, 600)}, {wall});
    Mygame& game = arena.game();
    arena.random().script(
        {drawFor(1, 2), drawFor(10, 10), drawFor(8, 10), drawFor(4, 10), drawFor(1, 10)});
    arena.h().advance(100);
    EXPECT_EQ(game.Image2[1].Top, 1440);
    EXPECT_EQ(game.Image2[1].Left, 4440);
}

}  // namespace
