// The sword swing: its four frames and the blade, the hit window in front of
// the hero, and what a hit does to the object struck.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/keys.h"
#include "support/arena.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

// The hero stands at Top 2880, Left 4440 unless a test says otherwise.
constexpr int kTop = 2880, kLeft = 4440;

korvath::ObjectRecord item(int dTop, int dLeft, const char* kind = "object") {
    return {"potion", kind, kTop + dTop, kLeft + dLeft};
}

struct FrameCase {
    int facing;
    const char* hero;
    const char* blade;
    int bladeTop, bladeLeft;  // from the hero
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) {
    return os << "facing " << c.facing;
}

class SwingFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(SwingFrames, WindUpBladeWindDownStand) {
    const FrameCase& c = GetParam();
    Arena arena({});
    Mygame& game = arena.game();
    arena.attack(c.facing);

    arena.h().advance(100);
    EXPECT_EQ(game.hero.pictureName(), "\\char\\swipe.spr");
    EXPECT_FALSE(game.animimage.Visible);
    EXPECT_EQ(game.swipeframe, 1);

    arena.h().advance(100);
    EXPECT_EQ(game.hero.pictureName(), c.hero);
    EXPECT_EQ(game.animimage.pictureName(), c.blade);
    EXPECT_EQ(game.animimage.Top, kTop + c.bladeTop);
    EXPECT_EQ(game.animimage.Left, kLeft + c.bladeLeft);
    EXPECT_TRUE(game.animimage.Visible);
    EXPECT_TRUE(game.animimage.Enabled);
    EXPECT_EQ(game.swipeframe, 2);

    arena.h().advance(100);
    EXPECT_EQ(game.hero.pictureName(), "\\char\\swipe.spr");
    EXPECT_FALSE(game.animimage.Visible);
    EXPECT_FALSE(game.animimage.Enabled);

    arena.h().advance(100);
    EXPECT_EQ(game.hero.pictureName(), "\\char\\shadrel.spr");
    EXPECT_EQ(game.swipeframe, 0);
    EXPECT_FALSE(game.anim.enabled());
    EXPECT_EQ(arena.played("thump.snd"), 0);  // nothing struck
}

INSTANTIATE_TEST_SUITE_P(
    Facings, SwingFrames,
    testing::Values(FrameCase{40, "\\char\\swipe4.spr", "\\char\\swipe4m2.spr", 360, 0},
                    FrameCase{39, "\\char\\swipe2.spr", "\\char\\swipe2m2.spr", 0, 360},
                    FrameCase{38, "\\char\\swipe3.spr", "\\char\\swipe3m2.spr", -360, 0},
                    FrameCase{37, "\\char\\swipe5.spr", "\\char\\swipe5m2.spr", 0, -360}));

struct ReachCase {
    int facing;
    int dTop, dLeft;  // the object from the hero
    bool struck;
};

std::ostream& operator<<(std::ostream& os, const ReachCase& c) {
    return os << "facing " << c.facing << ", object at " << c.dTop << "/" << c.dLeft;
}

class SwordReach : public testing::TestWithParam<ReachCase> {};

TEST_P(SwordReach, StrikesOnlyInsideTheWindow) {
    const ReachCase& c = GetParam();
    Arena arena({item(c.dTop, c.dLeft)});
    arena.swing(c.facing);
    EXPECT_EQ(arena.game().hitcount[1], c.struck ? 1 : 0);
    EXPECT_EQ(arena.played("thump.snd"), c.struck ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SwordReach,
                         testing::Values(
                             // Down: 360..720 below the hero, at most 120 to either side.
                             ReachCase{40, 360, 0, true}, ReachCase{40, 120, 0, false},
                             ReachCase{40, 240, 0, false}, ReachCase{40, 720, -120, true},
                             ReachCase{40, 840, 0, false}, ReachCase{40, 480, 240, false},
                             ReachCase{40, 600, 120, true},
                             ReachCase{40, 420, 0, false},  // off the grid
                             // Right, up, left likewise.
                             ReachCase{39, 0, 360, true}, ReachCase{39, 120, 720, true},
                             ReachCase{39, 0, 240, false}, ReachCase{39, 0, 840, false},
                             ReachCase{38, -360, 0, true}, ReachCase{38, -720, 120, true},
                             ReachCase{38, -840, 0, false}, ReachCase{38, 360, 0, false},
                             ReachCase{37, 0, -360, true}, ReachCase{37, -120, -720, true},
                             ReachCase{37, 240, -360, false}, ReachCase{37, 0, 360, false}));

TEST(SwordHit, TheHighestIndexInTheWindowIsStruck) {
    Arena arena({item(360, 0), item(480, 120)});
    arena.swing(40);
    EXPECT_EQ(arena.game().hitcount[1], 0);
    EXPECT_EQ(arena.game().hitcount[2], 1);
}

// A taken item or a hidden body still stands in the window and wins the
// scan, and a disabled object is never struck.
TEST(SwordHit, ADisabledObjectOnTopShieldsTheOthers) {
    Arena arena({item(360, 0), item(480, 120)});
    Mygame& game = arena.game();
    game.Image2[2].Enabled = false;
    game.Image2[2].Visible = false;
    arena.attack(40);
    arena.h().advance(200);
    EXPECT_EQ(game.hitobj, 2);
    arena.h().advance(200);
    EXPECT_EQ(game.hitcount[1], 0);
    EXPECT_EQ(game.hitcount[2], 0);
    EXPECT_EQ(arena.played("thump.snd"), 0);
}

TEST(SwordHit, ACityIsNotStruck) {
    Arena arena({item(360, 0, "city")});
    Mygame& game = arena.game();
    arena.swing(40);
    EXPECT_EQ(game.hitcount[1], 0);
    EXPECT_EQ(game.Image2[1].Top, kTop + 360);
    EXPECT_EQ(game.objname[1], "city");
    EXPECT_EQ(arena.played("thump.snd"), 0);
}

// A hit: the sound, a character turned chaser, the count, the push along the
// facing, the wander count back to 0.
TEST(SwordHit, CountsPushesAndTurnsCharactersHostile) {
    for (const char* kind : {"still", "wander", "object", "hostile3"}) {
        SCOPED_TRACE(kind);
        Arena arena({item(360, 0, kind)});
        Mygame& game = arena.game();
        game.hostiletimer3.setEnabled(false);  // struck in place
        game.wandercount[1] = 57;
        arena.attack(40);
        arena.h().advance(200);
        const bool character = std::string(kind) == "still" || std::string(kind) == "wander";
        EXPECT_EQ(game.objname[1], character ? "hostile" : kind);
        EXPECT_EQ(game.hitcount[1], 1);
        EXPECT_EQ(game.Image2[1].Top, kTop + 360 + 2400);
        EXPECT_EQ(game.wandercount[1], 0);
        EXPECT_EQ(arena.played("thump.snd"), 1);
        EXPECT_EQ(game.sound3done, 1);
        EXPECT_FALSE(game.anim2.enabled());
    }
}

TEST(SwordHit, SoundOffCountsAndPushesInSilence) {
    Arena arena({item(360, 0)});
    Mygame& game = arena.game();
    game.soundon = 0;
    arena.swing(40);
    EXPECT_EQ(game.hitcount[1], 1);
    EXPECT_EQ(game.Image2[1].Top, kTop + 360 + 2400);
    EXPECT_EQ(game.sound3done, 0);
    EXPECT_EQ(arena.played("thump.snd"), 0);
}

// The fourth hit kills where the push took the body; a fifth, on what the
// body left behind (which keeps its count), still sounds, counts and pushes,
// but starts no second death.
TEST(SwordHit, TheFourthHitKillsAndAFifthDoesNot) {
    Arena arena({item(360, 0)});
    Mygame& game = arena.game();
    game.hitcount[1] = 3;
    // hit roll, death sound, curse chance, drop roll: a potion
    arena.random().script({drawFor(1, 75), drawFor(1, 2), drawFor(2, 15), drawFor(8, 8)});
    arena.attack(40);
    arena.h().advance(200);
    EXPECT_EQ(game.hitcount[1], 4);
    EXPECT_EQ(game.deadobj, 1);
    EXPECT_EQ(game.deathframe, 0);
    EXPECT_TRUE(game.anim2.enabled());
    EXPECT_EQ(game.Image2[1].Top, kTop + 360 + 2400);
    arena.h().advance(500);
    ASSERT_EQ(game.objname[1], "object");
    ASSERT_EQ(game.objsprite[1], "potion");
    EXPECT_FALSE(game.anim2.enabled());

    game.hero.Top = game.Image2[1].Top - 360;
    arena.swing(40);
    EXPECT_EQ(game.hitcount[1], 5);
    EXPECT_EQ(game.Image2[1].Top, 5760);  // one step to the bottom bound
    EXPECT_EQ(arena.played("thump.snd"), 2);
    EXPECT_FALSE(game.anim2.enabled());
    EXPECT_EQ(game.objname[1], "object");
}

// With a facing that is no straight one (Home here) the timer runs on and
// shows nothing; the next straight facing makes an ordinary swing.
TEST(SwordSwing, AFacingOtherThanTheFourStandsStill) {
    Arena arena({item(360, 0)});
    Mygame& game = arena.game();
    const auto before = game.hero.pictureName();
    arena.attack(36);
    arena.h().advance(1000);
    EXPECT_TRUE(game.anim.enabled());
    EXPECT_EQ(game.swipeframe, 0);
    EXPECT_EQ(game.hero.pictureName(), before);
    EXPECT_EQ(game.hitcount[1], 0);

    arena.swing(40);
    EXPECT_FALSE(game.anim.enabled());
    EXPECT_EQ(game.hitcount[1], 1);
}

// The attack key in mid-swing re-aims it: the frame counter goes on.
TEST(SwordSwing, ASecondAttackReAimsTheRunningSwing) {
    Arena arena({item(0, 360)});
    Mygame& game = arena.game();
    arena.attack(40);
    arena.h().advance(100);
    arena.attack(39);
    arena.h().advance(100);
    EXPECT_EQ(game.swipeframe, 2);
    EXPECT_EQ(game.hero.pictureName(), "\\char\\swipe2.spr");
    EXPECT_EQ(game.hitcount[1], 1);
    arena.h().advance(200);
    EXPECT_FALSE(game.anim.enabled());
}

// A room change leaves the swing alone: walked through an exit before the
// blade's frame, it strikes in the room entered.
TEST(SwordSwing, GoesOnInTheRoomEntered) {
    Arena arena({}, {}, kTop, 8640);
    Mygame& game = arena.game();
    // Entered from the left, the hero stands at Top 2880, Left 600.
    arena.folder().write("levels/map1-2.dat", korvath::formatRoomFile(testing_support::arenaRoom(
                                                  {{"potion", "object", 2880, 600 + 360}})));
    arena.folder().write("pics/map1-2.pic",
                         *platform::readWholeFile(KORVATH_FIXTURES "/rooms/pics/map1-2.pic"));
    game.exittarget[0] = "map1-2";
    game.exitdir[0] = "R";
    game.exitline[0] = 8760;
    game.exitlow[0] = 2640;
    game.exithigh[0] = 3120;

    arena.attack(39);
    arena.h().advance(100);
    arena.h().press(game, platform::vk::Right);
    ASSERT_EQ(game.roomfile, "map1-2.dat");
    arena.h().advance(300);
    EXPECT_EQ(game.hitcount[1], 1);
    EXPECT_EQ(arena.played("thump.snd"), 1);
    EXPECT_FALSE(game.anim.enabled());
}

}  // namespace
