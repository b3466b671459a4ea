// The walking characters: the hit-point label, one random step each on every
// tick of their timer, and the frame they all share.
#include <gtest/gtest.h>

#include <ostream>

#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

korvath::ObjectRecord rat(const char* kind, int top, int left) {
    return {"rat", kind, top, left};
}

// Every object of the room draws a direction, whatever its kind; the walkers
// step by their own draw, a disabled one too; all walkers show one frame.
TEST(Walkers, EveryObjectDrawsAndEveryWalkerStepsAndSharesTheFrame) {
    Arena arena({rat("wander", 2400, 1200), rat("hostile3", 600, 8400), rat("wander", 4800, 6000)});
    Mygame& game = arena.game();
    game.Image2[3].Enabled = false;
    game.Image2[2].Enabled = false;  // the chaser stands still, with no draws of its own
    game.health = -3;
    game.Wanderguy.setEnabled(true);

    struct Tick {
        int d1, d2, d3;
        int top1, left1, top3, left3;
        const char* picture;
    };
    const Tick ticks[] = {
        {6, 2, 8, 2400, 1320, 4680, 6000, "\\char\\rat.spr"},
        {5, 5, 5, 2400, 1320, 4680, 6000, "\\char\\rat2.spr"},
        {1, 9, 3, 2520, 1200, 4800, 6120, "\\char\\rat3.spr"},
        {7, 4, 9, 2400, 1080, 4680, 6240, "\\char\\rat.spr"},
    };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.picture);
        arena.random().script({drawFor(t.d1, 9), drawFor(t.d2, 9), drawFor(t.d3, 9)});
        arena.h().advance(500);
        EXPECT_EQ(arena.random().scriptedLeft(), 0u);
        EXPECT_EQ(game.healthstatus.Caption, "-3");
        EXPECT_EQ(game.Image2[1].Top, t.top1);
        EXPECT_EQ(game.Image2[1].Left, t.left1);
        EXPECT_EQ(game.Image2[3].Top, t.top3);
        EXPECT_EQ(game.Image2[3].Left, t.left3);
        EXPECT_EQ(game.Image2[1].pictureName(), t.picture);
        EXPECT_EQ(game.Image2[3].pictureName(), t.picture);
        EXPECT_EQ(game.Image2[2].Top, 600);
        EXPECT_EQ(game.Image2[2].Left, 8400);
        EXPECT_EQ(game.Image2[2].pictureName(), "\\char\\rat.spr");
    }
    // Walkers never touch: a walker's facing stays, the hero's health too.
    EXPECT_EQ(game.facing[1], 0);
    EXPECT_EQ(game.health, -3);
}

struct WalkCase {
    int top, left;  // where the walker starts
    int d;
    int dTop, dLeft;
    int blocked;  // the wall test's answer afterwards
};

std::ostream& operator<<(std::ostream& os, const WalkCase& c) {
    return os << "d " << c.d << " from " << c.top << ", " << c.left;
}

class WalkerStep : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkerStep, OneSquareByTheDrawOrNoneIntoABound) {
    const WalkCase& c = GetParam();
    Arena arena({rat("wander", c.top, c.left)});
    Mygame& game = arena.game();
    game.blocked = 7;  // what an earlier wall test left
    game.Wanderguy.setEnabled(true);
    arena.random().script({drawFor(c.d, 9)});
    arena.h().advance(500);
    EXPECT_EQ(game.Image2[1].Top, c.top + c.dTop);
    EXPECT_EQ(game.Image2[1].Left, c.left + c.dLeft);
    EXPECT_EQ(game.blocked, c.blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WalkerStep,
    testing::Values(WalkCase{2400, 4440, 1, 120, -120, 0}, WalkCase{2400, 4440, 2, 120, 0, 0},
                    WalkCase{2400, 4440, 3, 120, 120, 0}, WalkCase{2400, 4440, 4, 0, -120, 0},
                    WalkCase{2400, 4440, 5, 0, 0, 7}, WalkCase{2400, 4440, 6, 0, 120, 0},
                    WalkCase{2400, 4440, 7, -120, -120, 0}, WalkCase{2400, 4440, 8, -120, 0, 0},
                    WalkCase{2400, 4440, 9, -120, 120, 0}, WalkCase{240, 4440, 8, 0, 0, 1},
                    WalkCase{240, 4440, 9, 0, 0, 1}, WalkCase{240, 4440, 6, 0, 120, 0},
                    WalkCase{5760, 8760, 3, 0, 0, 1}));

// A conversation stops the walkers' timer: nothing walks and the label keeps
// its value until the timer runs again.
TEST(Walkers, StandStillWhileTheirTimerIsOff) {
    Arena arena({rat("wander", 2400, 4440)});
    Mygame& game = arena.game();
    game.Wanderguy.setEnabled(true);
    arena.random().script({drawFor(6, 9)});
    arena.h().advance(500);
    ASSERT_EQ(game.Image2[1].Left, 4560);
    ASSERT_EQ(game.healthstatus.Caption, "25");

    game.Wanderguy.setEnabled(false);
    game.health = 20;
    arena.random().script({drawFor(6, 9)});
    arena.h().advance(2000);
    EXPECT_EQ(arena.random().scriptedLeft(), 1u);
    EXPECT_EQ(game.Image2[1].Left, 4560);
    EXPECT_EQ(game.healthstatus.Caption, "25");

    game.Wanderguy.setEnabled(true);
    arena.h().advance(500);
    EXPECT_EQ(game.Image2[1].Left, 4680);
    EXPECT_EQ(game.healthstatus.Caption, "20");
}

}  // namespace
