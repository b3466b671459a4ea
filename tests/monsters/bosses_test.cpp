// The bosses: "bigcheese" jumps like a teleporter and shoots its homing
// fireball; "boss1" never walks, shoots whenever its straight fireball is
// idle (half of the time after a jump) and aims at the hero from his row or
// column.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

korvath::ObjectRecord rat(const char* kind, int top, int left) {
    return {"rat", kind, top, left};
}

// Its shot is the homing fireball with its own timer; the straight one stays
// idle. While the homing one flies the boss does not jump and keeps its facing.
TEST(Bigcheese, ShootsOnlyItsHomingFireball) {
    Arena arena({rat("bigcheese", 600, 600)});
    Mygame& game = arena.game();
    arena.random().script(
        {drawFor(1, 2), drawFor(10, 10), drawFor(2, 10), drawFor(1, 10), drawFor(5, 10)});
    arena.h().advance(100);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.Image2[1].Top, 2880);
    EXPECT_EQ(game.Image2[1].Left, 1800);
    EXPECT_EQ(game.facing[1], 2);
    const platform::Image& homing = game.projectile3[1];
    EXPECT_TRUE(homing.Visible);
    EXPECT_TRUE(homing.Enabled);
    EXPECT_EQ(homing.Top, 2880);
    EXPECT_EQ(homing.Left, 1800);
    EXPECT_TRUE(game.weapon3t.enabled());
    EXPECT_FALSE(game.projectile2[1].Visible);
    EXPECT_FALSE(game.projectile2[1].Enabled);
    EXPECT_FALSE(game.weapon2t.enabled());

    game.weapon3t.setEnabled(false);  // the fireball stays in flight
    arena.random().script({drawFor(2, 2), drawFor(10, 10)});
    arena.h().advance(100);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u) << "no chance roll";
    EXPECT_EQ(game.Image2[1].Top, 2880);
    EXPECT_EQ(game.Image2[1].Left, 1920);
    EXPECT_EQ(game.facing[1], 2) << "kept while its fireball flies";
    EXPECT_FALSE(game.projectile2[1].Visible);
}

struct Boss1Case {
    const char* what;
    int top, left;  // the boss; the hero stands at 2880, 4440
    int facing;     // before
    int roll;       // 2: a jump, drawn as side 6, pick 4 (Top 1440, his column)
    int shotTop, shotLeft, facingAfter;
};

std::ostream& operator<<(std::ostream& os, const Boss1Case& c) {
    return os << c.what;
}

class Boss1Shot : public testing::TestWithParam<Boss1Case> {};

// Its fireball idle: the roll, then either jump, aim and shoot, or a shot
// after its frame from where it stands. It never steps.
TEST_P(Boss1Shot, ShootsOnItsFirstTick) {
    const Boss1Case& c = GetParam();
    Arena arena({rat("boss1", c.top, c.left)});
    Mygame& game = arena.game();
    game.facing[1] = c.facing;
    arena.random().script({drawFor(c.roll, 2)});
    if (c.roll == 2) arena.random().script({drawFor(6, 10), drawFor(4, 10), drawFor(9, 10)});
    arena.h().advance(1);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.shotroll, c.roll == 2 ? 12 : 1);
    EXPECT_EQ(game.Image2[1].Top, c.shotTop);
    EXPECT_EQ(game.Image2[1].Left, c.shotLeft);
    EXPECT_EQ(game.facing[1], c.facingAfter);
    const platform::Image& fireball = game.projectile2[1];
    EXPECT_TRUE(fireball.Visible);
    EXPECT_TRUE(fireball.Enabled);
    EXPECT_EQ(fireball.Top, c.shotTop);
    EXPECT_EQ(fireball.Left, c.shotLeft);
    EXPECT_TRUE(game.weapon2t.enabled());
    EXPECT_EQ(game.Image2[1].pictureName(), "\\char\\rat2.spr");

    // In flight: nothing is drawn, nothing moves.
    arena.random().script({0.99});
    arena.h().advance(50);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u);
    EXPECT_EQ(game.Image2[1].Top, c.shotTop);
    EXPECT_EQ(game.Image2[1].Left, c.shotLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Boss1Shot,
    testing::Values(Boss1Case{"jump into his column, above him", 600, 600, 7, 2, 1440, 4440, 2},
                    Boss1Case{"in place, above him", 600, 4440, 7, 1, 600, 4440, 2},
                    Boss1Case{"in place, below him", 5400, 4440, 7, 1, 5400, 4440, 8},
                    Boss1Case{"in place, left of him", 2880, 600, 7, 1, 2880, 600, 6},
                    Boss1Case{"in place, right of him", 2880, 8400, 7, 1, 2880, 8400, 4},
                    Boss1Case{"in place, in neither", 600, 600, 7, 1, 600, 600, 7}));

// Landing on the hero: no aim holds, so the shot keeps the old facing; the
// touch costs two points with the push between them and restarts the slot's
// wander count.
TEST(Boss1, LandingOnTheHeroTouchesHim) {
    Arena arena({rat("boss1", 600, 600)}, {}, 3600, 4440);
    Mygame& game = arena.game();
    game.facing[1] = 7;
    game.wandercount[1] = 50;
    game.health = 2;
    arena.random().script({drawFor(2, 2), drawFor(6, 10), drawFor(10, 10), drawFor(1, 10)});
    arena.h().advance(1);
    EXPECT_EQ(game.Image2[1].Top, 3600);
    EXPECT_EQ(game.Image2[1].Left, 4440);
    EXPECT_EQ(game.facing[1], 7);
    EXPECT_EQ(game.projectile2[1].Top, 3600);
    EXPECT_EQ(game.projectile2[1].Left, 4440);
    EXPECT_EQ(game.hero.Top, 3600 - 960);
    EXPECT_EQ(game.hero.Left, 4440 - 960);
    EXPECT_EQ(game.health, 0);
    EXPECT_FALSE(game.herodie.enabled());
    EXPECT_EQ(game.wandercount[1], 0);
    EXPECT_EQ(arena.played("hurt.snd"), 1);
}

// As soon as the straight fireball is gone the boss shoots again, on its
// next tick; here from where it stands, along his row.
TEST(Boss1, ShootsAgainOnceItsFireballIsGone) {
    Arena arena({rat("boss1", 2880, 600)});
    Mygame& game = arena.game();
    game.weapon2t.setEnabled(true);
    arena.random().script({drawFor(1, 2)});
    arena.h().advance(1);
    ASSERT_EQ(game.facing[1], 6);
    // 240 twips every 100 ms from Left 600: at 4200 on the 15th tick (1500
    // ms), in the window of a fireball flying right; the boss ticks before the
    // fireballs' timer in that moment.
    arena.h().advance(1498);
    EXPECT_EQ(game.health, 25);
    arena.random().script({drawFor(1, 2)});
    arena.h().advance(1);
    EXPECT_EQ(game.health, 24);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u);
    EXPECT_FALSE(game.projectile2[1].Visible);
    arena.h().advance(1);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_TRUE(game.projectile2[1].Visible);
    EXPECT_EQ(game.projectile2[1].Left, 600);
}

}  // namespace
