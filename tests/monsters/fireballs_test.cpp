// The fireballs: straight ones fly 240 twips a tick along their owner's
// facing, homing ones 120 toward the hero; both age, turn their pictures,
// leave at the room's bounds or when too old, and hit the hero inside the
// window of the owner's facing.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/arena.h"

namespace {

using testing_support::Arena;

// The owners stand still: no timer moves a "still".
korvath::ObjectRecord owner(int top = 600, int left = 600) {
    return {"rat", "still", top, left};
}

void launch(platform::Image& fireball, int top, int left) {
    fireball.Enabled = true;
    fireball.Visible = true;
    fireball.Top = top;
    fireball.Left = left;
}

bool flying(const platform::Image& fireball) {
    return fireball.Visible && fireball.Enabled;
}

// The hero stands at 2880, 4440.
constexpr int kHeroTop = 2880, kHeroLeft = 4440;

struct WindowCase {
    int facing;
    int dx, dy;  // the fireball's offset from the hero after its step
    bool hits;
};

std::ostream& operator<<(std::ostream& os, const WindowCase& c) {
    return os << "facing " << c.facing << ", dx " << c.dx << ", dy " << c.dy;
}

class HitWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(HitWindow, ByTheOwnersFacing) {
    const WindowCase& c = GetParam();
    Arena arena({owner()});
    Mygame& game = arena.game();
    game.facing[1] = c.facing;
    int fromTop = kHeroTop + c.dy, fromLeft = kHeroLeft + c.dx;  // one step back
    if (c.facing == 2) fromTop -= 240;
    if (c.facing == 8) fromTop += 240;
    if (c.facing == 6) fromLeft -= 240;
    if (c.facing == 4) fromLeft += 240;
    launch(game.projectile2[1], fromTop, fromLeft);
    game.weapon2t.setEnabled(true);
    arena.h().advance(100);
    EXPECT_EQ(game.projectile2[1].Top, kHeroTop + c.dy);
    EXPECT_EQ(game.projectile2[1].Left, kHeroLeft + c.dx);
    EXPECT_EQ(game.health, c.hits ? 24 : 25);
    EXPECT_EQ(game.hitobj, c.hits ? 1 : 0);
    EXPECT_EQ(game.projectile2[1].Visible, !c.hits);
    EXPECT_EQ(game.projectile2[1].Enabled, !c.hits) << "a hit disables it";
    EXPECT_EQ(arena.played("hurt.snd"), c.hits ? 1 : 0);
    EXPECT_EQ(game.projage[1], 1) << "a hit leaves the age alone";
}

INSTANTIATE_TEST_SUITE_P(Table, HitWindow,
                         testing::Values(
                             // down: the hero's square and three above it, one column either side
                             WindowCase{2, 0, 0, true}, WindowCase{2, -120, -360, true},
                             WindowCase{2, 120, -360, true}, WindowCase{2, 120, 0, true},
                             WindowCase{2, 0, -480, false}, WindowCase{2, 240, 0, false},
                             WindowCase{2, 0, 120, false}, WindowCase{2, 60, 0, false},
                             // up
                             WindowCase{8, 0, 0, true}, WindowCase{8, -120, 360, true},
                             WindowCase{8, 120, 120, true}, WindowCase{8, 0, 480, false},
                             WindowCase{8, 0, -120, false}, WindowCase{8, -240, 240, false},
                             // right
                             WindowCase{6, 0, 0, true}, WindowCase{6, -360, 120, true},
                             WindowCase{6, -120, -120, true}, WindowCase{6, -480, 0, false},
                             WindowCase{6, 120, 0, false}, WindowCase{6, -360, 240, false},
                             // left
                             WindowCase{4, 0, 0, true}, WindowCase{4, 360, -120, true},
                             WindowCase{4, 240, 120, true}, WindowCase{4, 480, 0, false},
                             WindowCase{4, -120, 0, false}, WindowCase{4, 120, -240, false},
                             // no window: the fireball stays where it is and never hits
                             WindowCase{0, 0, 0, false}, WindowCase{5, 0, 0, false},
                             WindowCase{9, 0, 0, false}, WindowCase{3, 0, 0, false}));

struct BoundCase {
    const char* what;
    int facing;
    int top, left;          // the fireball before its step
    int heroTop, heroLeft;  // the hero on the square it steps onto
    bool removed;
};

std::ostream& operator<<(std::ostream& os, const BoundCase& c) {
    return os << c.what;
}

class AtTheBounds : public testing::TestWithParam<BoundCase> {};

// A fireball stepping onto or past a bound goes before its hit test.
TEST_P(AtTheBounds, RemovedBeforeItCanHit) {
    const BoundCase& c = GetParam();
    Arena arena({owner(3000, 3000)}, {}, c.heroTop, c.heroLeft);
    Mygame& game = arena.game();
    game.facing[1] = c.facing;
    game.projage[1] = 10;
    launch(game.projectile2[1], c.top, c.left);
    game.weapon2t.setEnabled(true);
    arena.h().advance(100);
    EXPECT_EQ(flying(game.projectile2[1]), false);
    EXPECT_EQ(game.health, c.removed ? 25 : 24);
    EXPECT_EQ(game.projage[1], c.removed ? 0 : 11);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AtTheBounds,
    testing::Values(BoundCase{"up onto the top bound", 8, 480, 4440, 240, 4440, true},
                    BoundCase{"up short of it", 8, 600, 4440, 360, 4440, false},
                    BoundCase{"down past the bottom bound", 2, 5640, 4440, 5880, 4440, true},
                    BoundCase{"left onto the left bound", 4, 2880, 480, 2880, 240, true},
                    BoundCase{"right past the right bound", 6, 2880, 8640, 2880, 8880, true},
                    BoundCase{"right short of it", 6, 2880, 8400, 2880, 8640, false}));

// Two fireballs hitting in one tick cost two points; the death test follows
// each hit.
TEST(Fireballs, TwoHitsInOneTick) {
    Arena arena({owner(600, 600), owner(600, 1200), owner(600, 1800)});
    Mygame& game = arena.game();
    game.health = 1;
    game.facing[1] = 2;
    game.facing[2] = 4;
    game.facing[3] = 2;
    launch(game.projectile2[1], kHeroTop - 360, kHeroLeft);
    launch(game.projectile2[2], kHeroTop, kHeroLeft + 480);
    launch(game.projectile2[3], kHeroTop - 1200, kHeroLeft);  // not yet
    game.weapon2t.setEnabled(true);
    arena.h().advance(100);
    EXPECT_EQ(game.health, -1);
    EXPECT_TRUE(game.herodie.enabled());
    EXPECT_EQ(arena.played("hurt.snd"), 2);
    EXPECT_EQ(game.hitobj, 0) << "the last fireball's scan";
    EXPECT_FALSE(flying(game.projectile2[1]));
    EXPECT_FALSE(flying(game.projectile2[2]));
    EXPECT_TRUE(flying(game.projectile2[3]));
}

// With sound off a hit is silent, leaves the channel alone, and still hurts.
TEST(Fireballs, ASilentHitStillHurts) {
    Arena arena({owner()});
    Mygame& game = arena.game();
    game.soundon = 0;
    game.health = 0;
    game.facing[1] = 6;
    launch(game.projectile2[1], kHeroTop, kHeroLeft - 480);
    game.weapon2t.setEnabled(true);
    arena.h().advance(100);
    EXPECT_EQ(game.health, -1);
    EXPECT_TRUE(game.herodie.enabled());
    EXPECT_EQ(arena.played("hurt.snd"), 0);
    EXPECT_EQ(game.sound6busy, 0);
}

// One fireball alone on the shared counter: "fball.spr" for 7 ticks,
// "fball2.spr" for 6, "fball3.spr" for 1.
TEST(Fireballs, ThreePicturesInFourteenTicks) {
    Arena arena({owner()});
    Mygame& game = arena.game();
    game.weapon2t.setEnabled(true);
    for (int tick = 1; tick <= 15; ++tick) {
        arena.h().advance(100);
        const char* expected = tick <= 7    ? "\\char\\fball.spr"
                               : tick <= 13 ? "\\char\\fball2.spr"
                               : tick == 14 ? "\\char\\fball3.spr"
                                            : "\\char\\fball.spr";
        EXPECT_EQ(game.projectile2[1].pictureName(), expected) << "tick " << tick;
    }
    EXPECT_EQ(game.projframe, 1);
}

struct AgeCase {
    const char* what;
    bool homing;
    int ageBefore;
    int ticks;  // of its timer
    bool flying;
    int ageAfter;
};

std::ostream& operator<<(std::ostream& os, const AgeCase& c) {
    return os << c.what;
}

class Age : public testing::TestWithParam<AgeCase> {};

// A fireball that neither moves nor hits (facing 0, far from the hero or on
// his square) goes when its slot's age reaches its timer's limit, or at once
// when the age is already past it.
TEST_P(Age, RemovedAtTheLimitOrPastIt) {
    const AgeCase& c = GetParam();
    Arena arena({owner()});
    Mygame& game = arena.game();
    game.projage[1] = c.ageBefore;
    platform::Image& fireball = c.homing ? game.projectile3[1] : game.projectile2[1];
    launch(fireball, kHeroTop, kHeroLeft);
    platform::Timer& timer = c.homing ? game.weapon3t : game.weapon2t;
    timer.setEnabled(true);
    arena.h().advance(c.ticks * timer.interval());
    EXPECT_EQ(flying(fireball), c.flying);
    EXPECT_EQ(game.projage[1], c.ageAfter);
    EXPECT_EQ(game.health, 25);
}

INSTANTIATE_TEST_SUITE_P(Table, Age,
                         testing::Values(AgeCase{"straight, 74 ticks", false, 0, 74, true, 74},
                                         AgeCase{"straight, 75 ticks", false, 0, 75, false, 0},
                                         AgeCase{"straight, shot at 70", false, 70, 5, false, 0},
                                         AgeCase{"straight, past 75", false, 80, 1, false, 0},
                                         AgeCase{"homing, 44 ticks", true, 0, 44, true, 44},
                                         AgeCase{"homing, 45 ticks", true, 0, 45, false, 0},
                                         AgeCase{"homing, shot at 44", true, 44, 1, false, 0},
                                         AgeCase{"homing, past 45", true, 60, 1, false, 0}));

// Both timers count the one age of a slot. A straight tick that takes it to
// 45 leaves a homing fireball for the homing tick, which finds 46: past its
// limit, so it goes. And the homing timer, removing (its idle fireball) at
// 45 over and over, sets the age back before a straight fireball reaches 75.
TEST(Age, OneCountForBothTimers) {
    {
        SCOPED_TRACE("a homing fireball removed at 46");
        Arena arena({owner()});
        Mygame& game = arena.game();
        game.projage[1] = 44;
        launch(game.projectile3[1], 600, 600);
        game.weapon3t.setInterval(100);  // ticks right after the straight timer
        game.weapon2t.setEnabled(true);
        game.weapon3t.setEnabled(true);
        arena.h().advance(100);
        EXPECT_FALSE(flying(game.projectile3[1]));
        EXPECT_EQ(game.projage[1], 0);
    }
    {
        SCOPED_TRACE("a straight fireball that outlives 75 ticks");
        Arena arena({owner()});
        Mygame& game = arena.game();
        launch(game.projectile2[1], 600, 600);
        game.weapon2t.setEnabled(true);
        game.weapon3t.setEnabled(true);
        arena.h().advance(10000);  // 100 straight ticks
        EXPECT_TRUE(flying(game.projectile2[1]));
        EXPECT_LE(game.projage[1], 45);
    }
}

// An idle fireball drifts along its owner's facing, unseen, and is removed
// again on every tick beyond the bound; far out it rests.
TEST(Fireballs, AnIdleFireballDriftsAndComesToRest) {
    Arena arena({owner()});
    Mygame& game = arena.game();
    game.facing[1] = 6;
    platform::Image& fireball = game.projectile2[1];
    fireball.Left = 8400;
    game.weapon2t.setEnabled(true);
    arena.h().advance(100);
    EXPECT_EQ(fireball.Left, 8640);
    EXPECT_EQ(game.projage[1], 1);
    arena.h().advance(100);
    EXPECT_EQ(fireball.Left, 8880);
    EXPECT_EQ(game.projage[1], 0);
    arena.h().advance(40000);  // 400 ticks: 96000 twips without a stop
    EXPECT_LE(fireball.Left, 8760 + 30000);
    EXPECT_GT(fireball.Left, 8760 + 30000 - 240);
    EXPECT_EQ(game.projage[1], 0);
    EXPECT_FALSE(flying(fireball));
}

struct HomingCase {
    const char* what;
    int dTop, dLeft;  // the hero from the fireball
    int path[6][2];   // the fireball's offset from its start after ticks 1..6
};

std::ostream& operator<<(std::ostream& os, const HomingCase& c) {
    return os << c.what;
}

class Homing : public testing::TestWithParam<HomingCase> {};

// Down before right before up before left, one step of 120 a tick; on the
// hero's square it stays.
TEST_P(Homing, StepsTowardTheHeroInItsOrder) {
    const HomingCase& c = GetParam();
    Arena arena({owner()}, {}, 2880 + c.dTop, 4440 + c.dLeft);
    Mygame& game = arena.game();
    platform::Image& fireball = game.projectile3[1];
    launch(fireball, 2880, 4440);  // facing 0: it never hits
    game.weapon3t.setEnabled(true);
    for (int tick = 0; tick < 6; ++tick) {
        arena.h().advance(75);
        EXPECT_EQ(fireball.Top - 2880, c.path[tick][0]) << "tick " << tick + 1;
        EXPECT_EQ(fireball.Left - 4440, c.path[tick][1]) << "tick " << tick + 1;
    }
    EXPECT_TRUE(flying(fireball));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Homing,
    testing::Values(
        HomingCase{"below and right: his row first",
                   360,
                   240,
                   {{120, 0}, {240, 0}, {360, 0}, {360, 120}, {360, 240}, {360, 240}}},
        HomingCase{"above and right: his column first",
                   -360,
                   240,
                   {{0, 120}, {0, 240}, {-120, 240}, {-240, 240}, {-360, 240}, {-360, 240}}},
        HomingCase{"above and left: his row first",
                   -240,
                   -360,
                   {{-120, 0}, {-240, 0}, {-240, -120}, {-240, -240}, {-240, -360}, {-240, -360}}},
        HomingCase{"below and left: his row first",
                   240,
                   -240,
                   {{120, 0}, {240, 0}, {240, -120}, {240, -240}, {240, -240}, {240, -240}}}));

// A homing fireball flies in the window of its owner's facing like a straight
// one, on the hero's square at the latest, and looks like one.
TEST(Homing, HitsInTheWindowOfTheOwnersFacing) {
    Arena arena({owner()}, {}, 2880, 4440);
    Mygame& game = arena.game();
    game.facing[1] = 2;  // the window lies above the hero
    platform::Image& fireball = game.projectile3[1];
    launch(fireball, 3600, 4440);  // coming from below
    game.weapon3t.setEnabled(true);
    arena.h().advance(75 * 5);
    EXPECT_EQ(game.health, 25);
    EXPECT_EQ(fireball.Top, 3000);
    arena.h().advance(75);
    EXPECT_EQ(game.health, 24);
    EXPECT_FALSE(fireball.Visible);
    EXPECT_FALSE(fireball.Enabled) << "a hit disables it";
    EXPECT_EQ(fireball.pictureName(), "\\char\\fball.spr");
}

// The bosses' speeds change with the story; a timer already counting keeps
// its next tick and runs at the new interval from there.
TEST(Fireballs, NewIntervalsApplyFromTheNextTick) {
    Arena arena({owner()});
    Mygame& game = arena.game();
    std::vector<int64_t> bigcheeseTicks, weapon3tTicks;
    auto record = [&](platform::Timer& timer, std::vector<int64_t>& ticks) {
        timer.Tick = [&, tick = timer.Tick] {
            ticks.push_back(arena.h().app().scheduler().nowMs());
            tick();
        };
    };
    record(game.bigcheese, bigcheeseTicks);
    record(game.weapon3t, weapon3tTicks);
    game.weapon3t.setEnabled(true);
    arena.h().advance(150);
    // Story step 15 comes with the story's tick at 200: 12 ms and 25 ms.
    game.datatransfer.Caption = "prog15";
    arena.h().advance(100);
    EXPECT_EQ(game.weapon3t.interval(), 12);
    EXPECT_EQ(game.bigcheese.interval(), 25);
    EXPECT_EQ(bigcheeseTicks, (std::vector<int64_t>{100, 200, 225, 250}));
    EXPECT_EQ(weapon3tTicks, (std::vector<int64_t>{75, 150, 225, 237, 249}));
}

}  // namespace
