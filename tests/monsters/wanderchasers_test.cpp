// The wandering chasers: a wander phase of random steps whose length is drawn
// when the slot's count is 0, then the chase until a touch; the counts of
// every slot advance on each tick of the three wandering-chaser timers.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

korvath::ObjectRecord rat(const char* kind, int top, int left) {
    return {"rat", kind, top, left};
}

// A draw that makes the wander limit Int(Rnd * 250 + 150) come out as `limit`.
double limitDraw(int limit) {
    return drawFor(limit - 149, 250);
}

TEST(WanderChasers, TheLimitIsDrawnOnlyWhenTheCountIsZero) {
    Arena arena({rat("wanderhostile2", 600, 600)});
    Mygame& game = arena.game();
    arena.random().script({drawFor(6, 9), limitDraw(150)});
    arena.h().advance(20);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.wanderlimit[1], 150);
    EXPECT_EQ(game.wandercount[1], 1);
    EXPECT_EQ(game.Image2[1].Left, 720);
    EXPECT_EQ(game.facing[1], 6);

    arena.random().script({drawFor(2, 9), limitDraw(399)});
    arena.h().advance(20);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u) << "no second limit";
    EXPECT_EQ(game.wanderlimit[1], 150);
    EXPECT_EQ(game.wandercount[1], 2);
    EXPECT_EQ(game.Image2[1].Top, 720);
    EXPECT_EQ(game.facing[1], 2);
}

// The draws stay Int(Rnd * 250 + 150): the smallest and largest limits.
TEST(WanderChasers, LimitsRunFrom150To399) {
    for (const auto& [draw, limit] : {std::pair{0.0, 150}, std::pair{0.999999, 399}}) {
        Arena arena({rat("wanderhostile2", 600, 600)});
        arena.random().script({drawFor(5, 9), draw});
        arena.h().advance(20);
        EXPECT_EQ(arena.game().wanderlimit[1], limit);
    }
}

struct WanderCase {
    int d;
    int top, left;  // where the object stands: mid-room, or on the top bound
    int facing;     // afterwards; 3 is what it faced before
};

std::ostream& operator<<(std::ostream& os, const WanderCase& c) {
    return os << "d " << c.d << " at Top " << c.top;
}

class WanderStep : public testing::TestWithParam<WanderCase> {};

// Every step made records its own code; a blocked step or a 5 records nothing.
TEST_P(WanderStep, FacingIsTheCodeOfEveryStepMade) {
    const WanderCase& c = GetParam();
    Arena arena({rat("wanderhostile2", c.top, c.left)});
    Mygame& game = arena.game();
    game.facing[1] = 3;
    game.projectile2[1].Enabled = true;  // does not keep a wandering facing
    game.projectile2[1].Visible = true;
    arena.random().script({drawFor(c.d, 9), limitDraw(200)});
    arena.h().advance(20);
    EXPECT_EQ(game.facing[1], c.facing);
}

INSTANTIATE_TEST_SUITE_P(Table, WanderStep,
                         testing::Values(WanderCase{9, 2400, 4440, 9}, WanderCase{1, 2400, 4440, 1},
                                         WanderCase{4, 2400, 4440, 4}, WanderCase{8, 2400, 4440, 8},
                                         WanderCase{5, 2400, 4440, 3},
                                         WanderCase{8, 240, 4440, 3}));

// Wandering onto the hero does nothing to him; at its limit the object
// chases and hurts, and its touch sends it back to wandering up to the same
// limit, with no new draw.
TEST(WanderChasers, WanderThenChaseThenWanderAgain) {
    Arena arena({rat("wanderhostile2", 2880, 4320)});
    Mygame& game = arena.game();
    game.facing[1] = 0;
    arena.random().script({drawFor(6, 9), limitDraw(152)});
    arena.h().advance(20);
    EXPECT_EQ(game.Image2[1].Left, 4440) << "on the hero's square";
    EXPECT_EQ(game.health, 25);
    EXPECT_EQ(arena.played("hurt.snd"), 0);
    EXPECT_FALSE(game.herodie.enabled());

    // Standing on him it wanders on (a 5) until its count reaches 152.
    game.wandercount[1] = 151;
    arena.random().script({drawFor(5, 9)});
    arena.h().advance(20);
    EXPECT_EQ(game.health, 25);
    EXPECT_EQ(game.wandercount[1], 152);

    // The chase: the direction is drawn and left unused, then the axis draw;
    // on his square it touches him: hurt sound, push along its facing 6,
    // one point; the count starts again.
    arena.random().script({drawFor(4, 9), drawFor(1, 2)});
    arena.h().advance(20);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.Image2[1].Left, 4440);
    EXPECT_EQ(game.hero.Left, 4440 + 960);
    EXPECT_EQ(game.health, 24);
    EXPECT_EQ(arena.played("hurt.snd"), 1);
    EXPECT_EQ(game.wandercount[1], 1);

    arena.random().script({drawFor(6, 9)});
    arena.h().advance(20);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.wanderlimit[1], 152);
    EXPECT_EQ(game.Image2[1].Left, 4560) << "wandering again";
}

// A slot that never had a limit drawn keeps 0: the object chases from its
// first step.
TEST(WanderChasers, NoLimitEverDrawnChasesAtOnce) {
    Arena arena({rat("wanderhostile3", 2880, 6000)});
    Mygame& game = arena.game();
    game.wandercount[1] = 5;
    arena.random().script({drawFor(9, 9), drawFor(2, 2)});
    arena.h().advance(50);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.wanderlimit[1], 0);
    EXPECT_EQ(game.Image2[1].Left, 5880);
    EXPECT_EQ(game.Image2[1].Top, 2880);
    EXPECT_EQ(game.facing[1], 4);
}

// 50 + 20 + 10 ticks a second, each advancing every slot of the room,
// whatever its kind and whether it is enabled; a disabled wandering chaser
// is not moved.
TEST(WanderChasers, EverySlotCountsEightyASecond) {
    Arena arena({rat("still", 600, 600), rat("object", 600, 1200), rat("wanderhostile3", 600, 1800),
                 rat("wanderhostile", 600, 2400)});
    Mygame& game = arena.game();
    game.Image2[3].Enabled = false;
    game.Image2[4].Enabled = false;
    arena.h().advance(1000);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(game.wandercount[i], 80) << "slot " << i;
    EXPECT_EQ(game.wandercount[5], 0) << "no such object";
    EXPECT_EQ(game.Image2[3].Left, 1800);
    EXPECT_EQ(game.Image2[3].pictureName(), "\\char\\rat.spr");
}

// A count stops at 32767; the object there goes on chasing.
TEST(WanderChasers, TheCountRestsAtItsTopAndTheObjectChases) {
    Arena arena({rat("wanderhostile2", 600, 4440)});
    Mygame& game = arena.game();
    game.wanderlimit[1] = 399;
    game.wandercount[1] = 32760;
    arena.h().advance(200);  // 16 counts, 10 steps
    EXPECT_EQ(game.wandercount[1], 32767);
    EXPECT_EQ(game.wanderlimit[1], 399);
    EXPECT_EQ(game.Image2[1].Top, 1800) << "chasing down the hero's column";
}

// The kind "wanderhostile" moves on the story's timer, in the same tick as
// the story. The other two timers have counted its slot before its first
// tick, so no limit is drawn: it chases at once.
TEST(WanderChasers, TheFirstKindMovesOnTheStorysTimer) {
    Arena arena({rat("wanderhostile", 600, 600)});
    Mygame& game = arena.game();
    game.datatransfer.Caption = "YDDYF4";
    arena.random().script({drawFor(2, 9), drawFor(1, 2)});
    arena.h().advance(99);
    EXPECT_EQ(game.Image2[1].Top, 600);
    EXPECT_EQ(game.wandercount[1], 5);
    arena.h().advance(1);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.datatransfer.Caption, "XBSLFTKG");
    EXPECT_EQ(game.Image2[1].Top, 720);
    EXPECT_EQ(game.facing[1], 2);
    EXPECT_EQ(game.wanderlimit[1], 0);
}

}  // namespace
