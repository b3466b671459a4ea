// The death of a killed object: three frames, the death sound with its curse
// chance, and what the body leaves behind by its sprite stem.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/arena.h"
#include "windows/endform.h"

namespace {

using platform::drawFor;
using testing_support::Arena;

constexpr int kTop = 2880, kLeft = 4440;
constexpr int kBodyTop = kTop + 360 + 2400;  // struck facing down, pushed 20 steps

// One object 360 below the hero with three hits taken: the next swing down
// kills it. The draws after that swing: the hit roll, the death sound, the
// curse chance (sound on) and the drop roll.
struct Killable : Arena {
    explicit Killable(const char* stem, const char* kind = "object")
        : Arena({{stem, kind, kTop + 360, kLeft}}) {
        game().hitcount[1] = 3;
    }
};

TEST(DeathAnimation, ThreeFramesThenTheSoundThenTheDrop) {
    Killable arena("rat");
    Mygame& game = arena.game();
    arena.random().script({drawFor(1, 75), drawFor(2, 2), drawFor(9, 15), drawFor(6, 8)});
    arena.attack(40);
    arena.h().advance(200);  // the killing hit
    EXPECT_EQ(game.objname[1], "object");

    struct Frame {
        const char* picture;
        int sounds;
    };
    const Frame frames[] = {{"\\char\\die.spr", 0},
                            {"\\char\\die2.spr", 0},
                            {"\\char\\die.spr", 0},
                            {"\\char\\die.spr", 1}};
    for (const Frame& f : frames) {
        arena.h().advance(100);
        SCOPED_TRACE(game.deathframe);
        EXPECT_EQ(game.objname[1], "dead");
        EXPECT_EQ(game.Image2[1].pictureName(), f.picture);
        EXPECT_EQ(arena.played("die3.snd"), f.sounds);
        EXPECT_TRUE(game.anim2.enabled());
    }
    EXPECT_EQ(game.dieroll, 2);
    EXPECT_EQ(game.diesoundfile, "\\sounds\\die3.snd");
    EXPECT_EQ(game.sound4done, 1);
    EXPECT_EQ(game.cursechance, 9);

    arena.h().advance(100);
    EXPECT_EQ(game.droproll, 6);
    EXPECT_EQ(game.Image2[1].pictureName(), "\\char\\potion.spr");
    EXPECT_EQ(game.objsprite[1], "potion");
    EXPECT_EQ(game.objname[1], "object");
    EXPECT_TRUE(game.Image2[1].Visible);
    EXPECT_TRUE(game.Image2[1].Enabled);
    EXPECT_EQ(game.Image2[1].Top, kBodyTop);
    EXPECT_EQ(game.hitcount[1], 4);
    EXPECT_FALSE(game.anim2.enabled());
    EXPECT_EQ(game.deathframe, 5);
}

struct DropCase {
    const char* stem;
    int dieroll, droproll;
    const char* leaves;  // the item, or nullptr for nothing
};

std::ostream& operator<<(std::ostream& os, const DropCase& c) {
    return os << c.stem << ", drop roll " << c.droproll;
}

class Drops : public testing::TestWithParam<DropCase> {};

TEST_P(Drops, ByStemAndRoll) {
    const DropCase& c = GetParam();
    Killable arena(c.stem);
    Mygame& game = arena.game();
    arena.random().script(
        {drawFor(1, 75), drawFor(c.dieroll, 2), drawFor(3, 15), drawFor(c.droproll, 8)});
    arena.swing(40);
    arena.h().advance(300);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_FALSE(game.anim2.enabled());
    EXPECT_EQ(arena.played(c.dieroll == 1 ? "die.snd" : "die3.snd"), 1);
    const platform::Image& body = game.Image2[1];
    if (c.leaves) {
        EXPECT_EQ(body.pictureName(), "\\char\\" + std::string(c.leaves) + ".spr");
        EXPECT_EQ(game.objsprite[1], c.leaves);
        EXPECT_EQ(game.objname[1], "object");
        EXPECT_TRUE(body.Enabled);
        EXPECT_TRUE(body.Visible);
    } else {
        EXPECT_EQ(body.pictureName(), "\\char\\die.spr");
        EXPECT_EQ(game.objsprite[1], c.stem);
        EXPECT_EQ(game.objname[1], "dead");
        EXPECT_FALSE(body.Enabled);
        EXPECT_FALSE(body.Visible);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Drops,
    testing::Values(DropCase{"ru5m", 1, 1, "key"}, DropCase{"sa6m", 2, 4, "key"},
                    DropCase{"wiz5m", 1, 8, "key"}, DropCase{"bud5m", 2, 2, "key"},
                    DropCase{"gob", 1, 1, "gem"}, DropCase{"gob", 2, 7, "gem"},
                    DropCase{"rat", 1, 5, "potion"}, DropCase{"rat", 2, 8, "potion"},
                    DropCase{"rat", 1, 4, nullptr}, DropCase{"rat", 2, 1, nullptr},
                    DropCase{"Gob", 1, 3, nullptr}, DropCase{"Gob", 1, 5, "potion"}));

TEST(DeathAnimation, SoundOffKeepsTheCurseChance) {
    Killable arena("rat");
    Mygame& game = arena.game();
    game.soundon = 0;
    game.cursechance = 1;  // left over from an earlier death
    arena.random().script({drawFor(1, 75), drawFor(1, 2), drawFor(5, 8)});
    arena.swing(40);
    arena.h().advance(300);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_EQ(game.cursechance, 1);
    EXPECT_EQ(game.sound4done, 0);
    EXPECT_EQ(game.diesoundfile, "\\sounds\\die.snd");
    EXPECT_EQ(arena.played("die.snd"), 0);
    EXPECT_EQ(game.objsprite[1], "potion");
}

// A second kill during a death takes the animation over; the first body
// stays as it was, "dead", shown, with nothing left behind.
TEST(DeathAnimation, TwoKillsInARow) {
    Arena arena({{"rat", "object", kTop + 360, kLeft}, {"gob", "object", kTop, kLeft + 360}});
    Mygame& game = arena.game();
    game.hitcount[1] = 3;
    game.hitcount[2] = 3;
    arena.random().script(
        {drawFor(1, 75), drawFor(1, 75), drawFor(1, 2), drawFor(4, 15), drawFor(8, 8)});
    arena.swing(40);   // the first dies from 200 ms on
    arena.attack(39);  // the second swing strikes at 600 ms
    arena.h().advance(200);
    EXPECT_EQ(game.deadobj, 2);
    EXPECT_EQ(game.objname[2], "dead");
    arena.h().advance(400);
    EXPECT_EQ(arena.random().scriptedLeft(), 0u);
    EXPECT_FALSE(game.anim2.enabled());
    EXPECT_EQ(game.objsprite[2], "gem");
    EXPECT_EQ(game.objname[2], "object");

    EXPECT_EQ(game.objname[1], "dead");
    EXPECT_EQ(game.objsprite[1], "rat");
    EXPECT_EQ(game.Image2[1].pictureName(), "\\char\\die.spr");
    EXPECT_TRUE(game.Image2[1].Visible);
    EXPECT_TRUE(game.Image2[1].Enabled);
    EXPECT_EQ(arena.played("die.snd") + arena.played("die3.snd"), 1);
}

// Leaving the room switches the animation off: the next room's object in
// the same slot is left alone, and the next kill starts from its first frame.
TEST(DeathAnimation, ARoomChangeEndsIt) {
    Killable arena("rat");
    Mygame& game = arena.game();
    arena.folder().write("levels/map1-2.dat", korvath::formatRoomFile(testing_support::arenaRoom(
                                                  {{"gob", "object", kTop + 360, kLeft}})));
    arena.swing(40);
    ASSERT_EQ(game.Image2[1].pictureName(), "\\char\\die2.spr");

    // What the room change does with the animation and the objects.
    arena.h().app().dispatch([&] {
        game.anim2.setEnabled(false);
        game.destroyObjects();
        game.roomfile = "map1-2.dat";
        std::string error;
        auto room = game.loadRoom(error);
        ASSERT_TRUE(room) << error;
        game.commitRoom(*room);
        game.createObjects();
    });
    arena.h().advance(1000);
    EXPECT_EQ(game.objname[1], "object");
    EXPECT_EQ(game.objsprite[1], "gob");
    EXPECT_TRUE(game.Image2[1].Visible);

    game.hitcount[1] = 3;
    arena.attack(40);
    arena.h().advance(300);
    EXPECT_EQ(game.deathframe, 1);
    EXPECT_EQ(game.Image2[1].pictureName(), "\\char\\die.spr");
}

// The final boss: the ending window, once, and the play window gone; no
// handler of the play window runs after that.
TEST(DeathAnimation, TheFinalBossOpensTheEndingOnce) {
    Killable arena("lboss", "boss1");
    Mygame& game = arena.game();
    game.boss1.setEnabled(false);  // the boss holds still for the sword
    endform& ending = arena.h().form<endform>();
    arena.swing(40);
    arena.h().advance(200);
    EXPECT_TRUE(game.loaded());
    EXPECT_FALSE(ending.loaded());

    arena.h().advance(100);
    EXPECT_TRUE(ending.visible());
    EXPECT_EQ(arena.h().app().activeForm(), &ending);
    EXPECT_FALSE(game.loaded());
    EXPECT_EQ(game.objsprite[1], "lboss");
    EXPECT_EQ(game.objname[1], "dead");

    arena.h().app().dispatch([&] { ending.hide(); });
    arena.h().advance(1000);
    EXPECT_FALSE(ending.visible());
    EXPECT_FALSE(game.loaded());
}

}  // namespace
