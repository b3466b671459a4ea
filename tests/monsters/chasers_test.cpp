// The chasers: one step toward the hero per tick, the touch with its hurt
// sound, push and damage, the death test, and the walk pictures they share.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

// Builds an object record whose second word, the kind, picks which chaser timer moves the monster;
// top and left are in twips.
korvath::ObjectRecord rat(const char* kind, int top, int left) {
    return {"rat", kind, top, left};
}

// One chaser step per case: the hero's position, the scripted axis draw, and where the chaser
// stands and faces after one 100 ms tick.
struct StepCase {
    const char* what;
    int heroTop, heroLeft;
    int axis;               // the axis draw, 1 or 2
    int top, left, facing;  // the chaser afterwards
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) {
    return os << c.what << ", axis " << c.axis;
}

class ChaseStep : public testing::TestWithParam<StepCase> {};

// The chaser starts at Top 2400, Left 4440.
TEST_P(ChaseStep, OneStepTowardTheHero) {
    const StepCase& c = GetParam();
    Arena arena({rat("hostile", 2400, 4440)}, {}, c.heroTop, c.heroLeft);
    Mygame& game = arena.game();
    // Every case scripts exactly one draw and expects it used, so the axis is drawn on each tick
    // even when the hero shares the chaser's row or column.
    arena.random().script({drawFor(c.axis, 2)});
    arena.h().advance(100);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.axispick, c.axis);
    EXPECT_EQ(game.Image2[1].Top, c.top);
    EXPECT_EQ(game.Image2[1].Left, c.left);
    EXPECT_EQ(game.facing[1], c.facing);
}

// Worked case: with the hero down-left at 4800, 1200, axis 1 steps down 120 to Top 2520 facing 2,
// and axis 2 steps left 120 to Left 4320 facing 4. In the hero's row or column the draw has no
// effect, and on his square the chaser stays and faces 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ChaseStep,
    testing::Values(StepCase{"row, hero to the left", 2400, 1200, 1, 2400, 4320, 4},
                    StepCase{"row, hero to the left", 2400, 1200, 2, 2400, 4320, 4},
                    StepCase{"row, hero to the right", 2400, 8040, 1, 2400, 4560, 6},
                    StepCase{"column, hero below", 4800, 4440, 1, 2520, 4440, 2},
                    StepCase{"column, hero below", 4800, 4440, 2, 2520, 4440, 2},
                    StepCase{"column, hero above", 600, 4440, 2, 2280, 4440, 8},
                    StepCase{"neither, hero down-left", 4800, 1200, 1, 2520, 4440, 2},
                    StepCase{"neither, hero down-left", 4800, 1200, 2, 2400, 4320, 4},
                    StepCase{"neither, hero up-right", 600, 8040, 1, 2280, 4440, 8},
                    StepCase{"neither, hero up-right", 600, 8040, 2, 2400, 4560, 6},
                    StepCase{"on his square", 2400, 4440, 1, 2400, 4440, 0},
                    StepCase{"on his square", 2400, 4440, 2, 2400, 4440, 0}));

// A wall whose right edge the chaser stands on: its step left is refused,
// and that refusal is the tick's only try.
TEST(ChaseStep, ABlockedStepTriesNothingElse) {
    const korvath::WallRecord wall{"wall", 3000, 1800, 4440, 3000};
    {
        SCOPED_TRACE("in the hero's row: blocked on every tick");
        // The hero is to the left in the same row, so each of three ticks tries only the refused
        // left step; the facing of 9 is kept, showing that a refused step leaves the facing alone.
        Arena arena({rat("hostile", 2400, 4440)}, {wall}, 2400, 1200);
        Mygame& game = arena.game();
        game.facing[1] = 9;
        arena.random().script({drawFor(1, 2), drawFor(2, 2), drawFor(1, 2)});
        arena.h().advance(300);
        EXPECT_EQ(game.Image2[1].Top, 2400);
        EXPECT_EQ(game.Image2[1].Left, 4440);
        EXPECT_EQ(game.facing[1], 9);
        EXPECT_EQ(game.blocked, 1);
    }
    {
        SCOPED_TRACE("in neither: the horizontal draw stays, the vertical one steps");
        Arena arena({rat("hostile", 2400, 4440)}, {wall}, 4800, 1200);
        Mygame& game = arena.game();
        // Axis 2 picks the horizontal step, which the wall refuses; the default facing 0 is
        // unchanged. The next tick's axis 1 then steps down 120.
        arena.random().script({drawFor(2, 2)});
        arena.h().advance(100);
        EXPECT_EQ(game.Image2[1].Top, 2400);
        EXPECT_EQ(game.Image2[1].Left, 4440);
        EXPECT_EQ(game.facing[1], 0);
        arena.random().script({drawFor(1, 2)});
        arena.h().advance(100);
        EXPECT_EQ(game.Image2[1].Top, 2520);
        EXPECT_EQ(game.facing[1], 2);
    }
}

// Its own straight fireball in flight keeps the chaser's facing; the homing
// fireball is not a chaser's.
TEST(ChaseStep, FacingKeptWhileTheOwnFireballIsEnabled) {
    Arena arena({rat("hostile", 2400, 4440)}, {}, 2400, 1200);
    Mygame& game = arena.game();
    game.facing[1] = 7;
    // An enabled straight fireball in slot 1 lets the chaser move left 120 but keeps facing 7.
    // With only the homing one enabled, the next step sets facing 4.
    game.projectile2[1].Enabled = true;
    arena.h().advance(100);
    EXPECT_EQ(game.Image2[1].Left, 4320);
    EXPECT_EQ(game.facing[1], 7);

    game.projectile2[1].Enabled = false;
    game.projectile3[1].Enabled = true;
    arena.h().advance(100);
    EXPECT_EQ(game.Image2[1].Left, 4200);
    EXPECT_EQ(game.facing[1], 4);
}

// Facings follow a keypad layout: 1, 2 and 3 push down, 7, 8 and 9 up, 1, 4 and 7 left, 3, 6 and 9
// right. 5, 0 and 12 give no push. Each push is 960 twips, eight steps of 120.
struct PushCase {
    int facing;
    int dTop, dLeft;  // where the push takes the hero
};

std::ostream& operator<<(std::ostream& os, const PushCase& c) {
    return os << "facing " << c.facing;
}

class Touch : public testing::TestWithParam<PushCase> {};

// A chaser on the hero's square: the hurt sound, eight steps along its
// facing, one point of health.
TEST_P(Touch, PushesTheHeroAlongTheChasersFacing) {
    const PushCase& c = GetParam();
    // The chaser starts on the hero's default square at 2880, 4440, so the first tick is a touch.
    Arena arena({rat("hostile", 2880, 4440)});
    Mygame& game = arena.game();
    game.facing[1] = c.facing;
    arena.h().advance(100);
    EXPECT_EQ(game.hero.Top, 2880 + c.dTop);
    EXPECT_EQ(game.hero.Left, 4440 + c.dLeft);
    EXPECT_EQ(game.Image2[1].Top, 2880);
    EXPECT_EQ(game.Image2[1].Left, 4440);
    EXPECT_EQ(game.health, 24);
    EXPECT_EQ(arena.played("hurt.snd"), 1);
    // The hurt sound marks its channel busy, and 24 health is above zero, so the death timer stays
    // off.
    EXPECT_EQ(game.sound6busy, 1);
    EXPECT_FALSE(game.herodie.enabled());
}

INSTANTIATE_TEST_SUITE_P(Facings, Touch,
                         testing::Values(PushCase{1, 960, -960}, PushCase{2, 960, 0},
                                         PushCase{3, 960, 960}, PushCase{4, 0, -960},
                                         PushCase{5, 0, 0}, PushCase{6, 0, 960},
                                         PushCase{7, -960, -960}, PushCase{8, -960, 0},
                                         PushCase{9, -960, 960}, PushCase{0, 0, 0},
                                         PushCase{12, 0, 0}));

TEST(Touch, APushEndsAtTheFirstWallOrBound) {
    {
        SCOPED_TRACE("two steps from the bottom bound");
        // From 5520 a downward push of 960 stops after two steps, at the bound 5760.
        Arena arena({rat("hostile", 5520, 4440)}, {}, 5520, 4440);
        arena.game().facing[1] = 2;
        arena.h().advance(100);
        EXPECT_EQ(arena.game().hero.Top, 5760);
        EXPECT_EQ(arena.game().health, 24);
    }
    {
        SCOPED_TRACE("on the bound: the hero stays and is touched on every tick");
        // Already on the bound, the hero is not moved, so the chaser stays on his square. Each of
        // the three ticks touches him again: 25 to 22 with three hurt sounds.
        Arena arena({rat("hostile", 5760, 4440)}, {}, 5760, 4440);
        Mygame& game = arena.game();
        game.facing[1] = 2;
        arena.h().advance(300);
        EXPECT_EQ(game.hero.Top, 5760);
        EXPECT_EQ(game.health, 22);
        EXPECT_EQ(arena.played("hurt.snd"), 3);
    }
    {
        SCOPED_TRACE("a diagonal push tested once, against either of its bounds");
        // At Left 240 a down-left push is refused as a whole by the left bound, so the hero keeps
        // his Top as well as his Left.
        Arena arena({rat("hostile", 2880, 240)}, {}, 2880, 240);
        arena.game().facing[1] = 1;
        arena.h().advance(100);
        EXPECT_EQ(arena.game().hero.Top, 2880);
        EXPECT_EQ(arena.game().hero.Left, 240);
    }
}

// health and after are doubles, matching the type game.health is set from. dying is whether the
// death timer runs after one tick.
struct HealthCase {
    const char* what;
    double health;
    bool touching;
    double after;
    bool dying;
};

std::ostream& operator<<(std::ostream& os, const HealthCase& c) {
    return os << c.what;
}

class DeathTest : public testing::TestWithParam<HealthCase> {};

TEST_P(DeathTest, BelowZeroStartsTheHerosDeath) {
    const HealthCase& c = GetParam();
    // A chaser at Top 600 is too far to reach the hero in one tick, so the untouched cases show
    // the death test runs without a touch.
    Arena arena({rat("hostile", c.touching ? 2880 : 600, 4440)});
    Mygame& game = arena.game();
    game.soundon = 0;  // the damage does not depend on the sound
    game.health = c.health;
    arena.h().advance(100);
    EXPECT_EQ(game.health, c.after);
    EXPECT_EQ(game.herodie.enabled(), c.dying);
    // With sound off a touch plays nothing and leaves the channel flag at 0, yet the health still
    // drops.
    EXPECT_EQ(arena.played("hurt.snd"), 0);
    EXPECT_EQ(game.sound6busy, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DeathTest,
                         testing::Values(HealthCase{"1 touched: 0 lives", 1, true, 0, false},
                                         HealthCase{"0 touched: -1 dies", 0, true, -1, true},
                                         HealthCase{"0 untouched lives", 0, false, 0, false},
                                         HealthCase{"-1 untouched dies", -1, false, -1, true}));

// Each kind has its own timer; the kind word is compared exactly, and a
// disabled image is no chaser.
TEST(Chasers, EachTimerMovesOnlyItsOwnEnabledKind) {
    // Image2 slots follow this list: hostile2, "Hostile", hostile (disabled below) and hostile3.
    // Only the first and last are moved.
    Arena arena({rat("hostile2", 2880, 8040), rat("Hostile", 2880, 600), rat("hostile", 600, 4440),
                 rat("hostile3", 5400, 4440)});
    Mygame& game = arena.game();
    game.Image2[3].Enabled = false;
    arena.h().advance(20);
    // After 20 ms only hostile2 has stepped, 8040 to 7920, and hostile3 has not yet moved.
    EXPECT_EQ(game.Image2[1].Left, 7920);
    EXPECT_EQ(game.Image2[4].Top, 5400);
    arena.h().advance(80);  // 100 ms: five 20 ms steps and two 50 ms ones
    // 100 ms gives hostile2 five steps, 8040 - 600, and hostile3 two, 5400 - 240.
    EXPECT_EQ(game.Image2[1].Left, 7440);
    EXPECT_EQ(game.Image2[4].Top, 5160);
    // The capitalised kind and the disabled image both stay where they started.
    EXPECT_EQ(game.Image2[2].Left, 600);
    EXPECT_EQ(game.Image2[3].Top, 600);
}

// The frame counter is shared and advances once per monster handled: a lone
// chaser cycles its three pictures, three of them each keep one picture.
TEST(Chasers, ShareOneFrameCounter) {
    {
        Arena arena({rat("hostile", 600, 600)});
        // One chaser advances the shared counter once per tick, so it cycles rat2, rat3, rat and
        // back to rat2.
        const char* expected[] = {"\\char\\rat2.spr", "\\char\\rat3.spr", "\\char\\rat.spr",
                                  "\\char\\rat2.spr"};
        for (const char* picture : expected) {
            arena.h().advance(100);
            EXPECT_EQ(arena.game().Image2[1].pictureName(), picture);
        }
    }
    {
        // Three chasers advance the counter three times per tick, so each slot lands on the same
        // phase every tick and keeps one picture.
        Arena arena(
            {rat("hostile", 600, 600), rat("hostile", 600, 1200), rat("hostile", 600, 1800)});
        for (int tick = 1; tick <= 3; ++tick) {
            SCOPED_TRACE(tick);
            arena.h().advance(100);
            EXPECT_EQ(arena.game().Image2[1].pictureName(), "\\char\\rat2.spr");
            EXPECT_EQ(arena.game().Image2[2].pictureName(), "\\char\\rat3.spr");
            EXPECT_EQ(arena.game().Image2[3].pictureName(), "\\char\\rat.spr");
        }
    }
}

}  // namespace
