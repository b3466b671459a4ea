// The play window's start-up and activation: the first room, the level word,
// a restored progress word, and a second game in the same run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"
#include "support/tempgame.h"
#include "windows/introform.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace {

using platform::headless::Headless;

// Opens the play window the way the load window does: load it, post the
// words, show it.
Mygame& openGame(Headless& h, const std::string& level, const std::string& progress = "") {
    // The pointer is captured by the lambda so that the form can be returned once dispatch has
    // finished. The form object outlives unload and reload: the second-game test keeps using its
    // first reference.
    Mygame* game = nullptr;
    h.app().dispatch([&] {
        game = &h.app().ensureLoaded<Mygame>();
        game->datatransfer.Caption = level;
        // With an empty progress word, datatransfer3 is left untouched. The tests still expect
        // "done" there afterwards, so showing the window sets it.
        if (!progress.empty()) game->datatransfer3.Caption = progress;
        h.app().show<Mygame>();
    });
    return *game;
}

TEST(PlayWindowStart, OpensOnTheFirstRoomWithItsObjectsAndMusic) {
    TempGame folder("entry");
    // Copying the .mst over the .dat makes the first room exactly its template, whatever the
    // folder held before.
    folder.write("levels/map1-1.dat", folder.read("levels/map1-1.mst"));
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level3");

    ASSERT_NE(game.Picture(), nullptr);
    EXPECT_EQ(game.Picture()->name, "mygame.png");
    EXPECT_EQ(game.hero.Top, 3960);
    EXPECT_EQ(game.hero.Left, 7560);
    ASSERT_NE(game.hero.Picture(), nullptr);
    EXPECT_TRUE(game.hero.Visible);

    // With objects in slots 1 and 2, objloaded is 3, one past the last slot (a level1 room with
    // one object gives 2). Slot 3 therefore has no image.
    EXPECT_EQ(game.objloaded, 3);
    struct Expected {
        int i;
        const char* picture;
        int top, left;
    };
    for (const Expected& e : {Expected{1, "\\char\\lady.spr", 1200, 1200},
                              Expected{2, "\\char\\potion.spr", 2400, 6000}}) {
        SCOPED_TRACE(e.i);
        ASSERT_TRUE(game.Image2.exists(e.i));
        const platform::Image& object = game.Image2[e.i];
        EXPECT_TRUE(object.Visible);
        EXPECT_TRUE(object.Enabled);
        EXPECT_EQ(object.pictureName(), e.picture);
        EXPECT_EQ(object.Top, e.top);
        EXPECT_EQ(object.Left, e.left);
        // Each object has its two fireballs, idle, with the templates' pictures.
        ASSERT_TRUE(game.projectile2.exists(e.i));
        ASSERT_TRUE(game.projectile3.exists(e.i));
        EXPECT_FALSE(game.projectile2[e.i].Visible);
        EXPECT_FALSE(game.projectile3[e.i].Enabled);
        EXPECT_EQ(game.projectile2[e.i].pictureName(), "fball.png");
        EXPECT_EQ(game.projectile3[e.i].pictureName(), "fball3.png");
    }
    EXPECT_FALSE(game.Image2.exists(3));

    // Entering the first room starts its music on the sequencer, and both sound and music start on
    // with their menu items checked.
    EXPECT_EQ(game.MMControl1.Mode(), platform::MMControl::kPlaying);
    ASSERT_FALSE(h.played().empty());
    EXPECT_EQ(h.played().back().file, "town.mus");
    EXPECT_EQ(h.played().back().kind, platform::AudioKind::Sequencer);
    EXPECT_EQ(game.musicon, 1);
    EXPECT_EQ(game.soundon, 1);
    EXPECT_TRUE(game.cmdsound.Checked);
    EXPECT_TRUE(game.cmdmusic.Checked);
}

// The expected progress number and the intervals of the two boss timers after the word is posted
// through datatransfer3.
struct ProgressCase {
    const char* word;
    int prognumber, weapon3t, bigcheese;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << '"' << c.word << '"';
}

class RestoredProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(RestoredProgress, SetsProgressAndBossSpeeds) {
    const ProgressCase& c = GetParam();
    TempGame folder("entry");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level2", c.word);

    EXPECT_EQ(game.prognumber, c.prognumber);
    // Restoring progress sets the weapon3t interval but leaves that timer disabled.
    EXPECT_EQ(game.weapon3t.interval(), c.weapon3t);
    EXPECT_EQ(game.bigcheese.interval(), c.bigcheese);
    EXPECT_FALSE(game.weapon3t.enabled());
    // A level2 game starts at 10 health, whatever the progress word.
    EXPECT_EQ(game.health, 10);
    // The caption is replaced by "done" once the word has been read.
    EXPECT_EQ(game.datatransfer3.Caption, "done");
}

// The rows give these bands. prog1 and prog3 give 75/100. prog4 and prog6 give 38/70. prog7 and
// prog11 give 30/70. prog12 and prog13 give 25/50. prog15, prog20 and prog21 give 12/25. A word is
// only recognised when it matches exactly: a leading zero, a capital letter or a number past 21 is
// not.
INSTANTIATE_TEST_SUITE_P(
    Words, RestoredProgress,
    ::testing::Values(ProgressCase{"prog1", 1, 75, 100}, ProgressCase{"prog3", 3, 75, 100},
                      ProgressCase{"prog4", 4, 38, 70}, ProgressCase{"prog6", 6, 38, 70},
                      ProgressCase{"prog7", 7, 30, 70}, ProgressCase{"prog11", 11, 30, 70},
                      ProgressCase{"prog12", 12, 25, 50}, ProgressCase{"prog13", 13, 25, 50},
                      ProgressCase{"prog15", 15, 12, 25}, ProgressCase{"prog20", 20, 12, 25},
                      ProgressCase{"prog21", 21, 12, 25},
                      // Anything else leaves the new game's values.
                      ProgressCase{"prog22", 1, 75, 100}, ProgressCase{"prog0", 1, 75, 100},
                      ProgressCase{"Prog5", 1, 75, 100}, ProgressCase{"prog05", 1, 75, 100},
                      ProgressCase{"", 1, 75, 100}),
    [](const auto& info) {
        // Test parameter names must not be empty, so the empty word is named NoWord.
        const std::string word = info.param.word;
        return word.empty() ? std::string("NoWord") : word;
    });

// Health is refilled on activation, not on start-up alone. The refill keeps the restored progress.
TEST(PlayWindowActivation, RefillsHealthEveryTimeItComesBack) {
    TempGame folder("entry");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level4", "prog13");
    game.health = 3;

    // Another of our windows on top, then the play window again (as after a
    // conversation): health back to the maximum, progress kept.
    h.app().dispatch([&] { h.app().show<introform>(); });
    // While another window is on top, health is not touched.
    EXPECT_EQ(game.health, 3);
    h.activate(game);
    // 25 is the level4 maximum. With level1 at 5, level2 at 10 and level3 at 15, the maximum
    // depends on the level word.
    EXPECT_EQ(game.health, 25);
    EXPECT_EQ(game.prognumber, 13);
    EXPECT_EQ(game.datatransfer3.Caption, "done");
}

TEST(PlayWindowActivation, WithoutALevelWordTheHeroHasNoHealth) {
    TempGame folder("entry");
    Headless h(folder.root(), programResources());
    // No level word matches, so maximum health, difficulty and health all stay 0.
    Mygame& game = openGame(h, "Level1");  // compared exactly
    EXPECT_EQ(game.maxhealth, 0);
    EXPECT_EQ(game.difficulty, 0);
    EXPECT_EQ(game.health, 0);
}

// A game that ended (death, a save, the ending) leaves nothing behind for
// the next game of the same run.
TEST(PlayWindowStart, SecondGameOfARunStartsClean) {
    TempGame folder("entry");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1", "prog9");
    // Every kind of per-game state is dirtied: objects, monsters, projectiles, exits, walls, sound
    // settings, weapon, last key and the sound device.
    game.objstate[1] = "TAKEN";
    game.hitcount[1] = 4;
    game.facing[2] = 6;
    game.projage[30] = 12;
    game.wandercount[1] = 7;
    game.wanderlimit[1] = 9;
    game.exittarget[3] = "old";
    game.exitdir[3] = "U";
    game.exitline[3] = 240;
    game.exithigh[3] = 4680;
    game.wallname[9] = "old";
    game.walla[9] = 120;
    game.objname[5] = "hostile";
    game.musicon = 0;
    game.soundon = 0;
    game.cmdsound.Checked = false;
    game.weapon = 2;
    game.lastkey = 38;
    game.MMControl3.DeviceType = "waveaudio";
    // The title is shown first and then the play window is unloaded, as at the end of a game.
    h.app().dispatch([&] {
        h.app().show<titleform>();
        game.unload();
    });
    ASSERT_FALSE(game.loaded());

    // The return value is not needed: the same form object is loaded again and checked through
    // `game`.
    openGame(h, "level1");
    for (int i = 0; i <= 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(game.objstate[i], "");
        EXPECT_EQ(game.hitcount[i], 0);
        EXPECT_EQ(game.exittarget[i], i == 0 ? "map1-2" : "");
        EXPECT_EQ(game.exitline[i], i == 0 ? 8760 : 0);
        EXPECT_EQ(game.exithigh[i], i == 0 ? 3120 : 0);
        EXPECT_EQ(game.wandercount[i], 0);
        EXPECT_EQ(game.wanderlimit[i], 0);
    }
    EXPECT_EQ(game.facing[2], 0);
    EXPECT_EQ(game.projage[30], 0);
    EXPECT_EQ(game.wallname[9], "");
    EXPECT_EQ(game.walla[9], 0);
    EXPECT_EQ(game.objname[5], "");
    EXPECT_EQ(game.musicon, 1);
    EXPECT_EQ(game.soundon, 1);
    EXPECT_TRUE(game.cmdsound.Checked);
    EXPECT_EQ(game.weapon, 1);
    EXPECT_EQ(game.lastkey, 0);
    // Without a progress word, prognumber goes back to 1 rather than keeping the 9 from "prog9".
    EXPECT_EQ(game.prognumber, 1);
    EXPECT_EQ(game.objloaded, 2);
    EXPECT_TRUE(game.Image2.exists(1));
    EXPECT_FALSE(game.Image2.exists(2));
    // 5 is the level1 maximum, given on activation.
    EXPECT_EQ(game.health, 5);
}

struct BadFirstRoom {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* message;
};

void PrintTo(const BadFirstRoom& c, std::ostream* os) {
    *os << c.name;
}

class FirstRoomRejected : public ::testing::TestWithParam<BadFirstRoom> {};

// Without a readable first room there is no game: one message, back to the
// title, no play window with its timers left behind, nothing written.
TEST_P(FirstRoomRejected, BackToTheTitleWithOneMessage) {
    const BadFirstRoom& c = GetParam();
    TempGame folder("entry");
    // An empty list file means NEW GAME finds nothing to restore, so the first room alone decides
    // the outcome.
    folder.write("mainlst.lst", "");  // NEW GAME restores nothing here
    if (c.text)
        folder.write("levels/map1-1.dat", c.text);
    else
        folder.remove("levels/map1-1.dat");
    // The snapshot lets the end of the test prove that the rejection wrote nothing under levels.
    const auto before = folder.snapshot("levels");

    Headless h(folder.root(), programResources());
    titleform& title = h.form<titleform>();
    title.warned = 1;
    h.app().dispatch([&] { h.app().show<titleform>(); });
    // Title Command3, then options Option1 and Command1, is the NEW GAME path; the same three
    // clicks are repeated after the mend.
    h.click(title.Command3);
    h.click(h.form<options>().Option1);
    h.click(h.form<options>().Command1);

    ASSERT_EQ(h.messages().size(), 1u);
    // Only a substring is matched, so the file name and line number must appear but the rest of
    // the wording may vary.
    EXPECT_NE(h.messages()[0].text.find(c.message), std::string::npos) << h.messages()[0].text;
    EXPECT_FALSE(h.form<Mygame>().loaded());
    EXPECT_FALSE(h.form<options>().loaded());
    EXPECT_TRUE(title.visible());
    EXPECT_EQ(h.app().activeForm(), &title);
    // Time is advanced so that any timer of a half-opened play window would fire; none may end the
    // run.
    h.advance(2000);
    EXPECT_FALSE(h.endedRun());
    // The only sound allowed is curse.snd, so no room music or game sound started.
    for (const auto& p : h.played()) EXPECT_EQ(p.file, "curse.snd");
    EXPECT_EQ(folder.snapshot("levels"), before);

    // Mended, the next NEW GAME goes into play.
    folder.write("levels/map1-1.dat", folder.read("levels/map1-2.mst"));
    h.click(title.Command3);
    h.click(h.form<options>().Option1);
    h.click(h.form<options>().Command1);
    EXPECT_TRUE(h.form<Mygame>().visible());
    // A NEW GAME starts with the same 5 health that a level1 game starts with.
    EXPECT_EQ(h.form<Mygame>().health, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirstRoomRejected,
    ::testing::Values(
        BadFirstRoom{"Missing", nullptr, "cannot find \"\\levels\\map1-1.dat\""},
        BadFirstRoom{"EndsEarly", "town\n0\n240\n5760\n", "\\levels\\map1-1.dat, line 5:"},
        BadFirstRoom{"NotANumber", "town\n0\n240\nlots\n", "\\levels\\map1-1.dat, line 4:"},
        BadFirstRoom{"TextAfterTheRoom",
                     "town\n0\n240\n5760\n240\n8760\n5400\n4440\n600\n4440\n2880\n600\n2880\n"
                     "8400\n0\n0\n0\n\nmore\n",
                     "\\levels\\map1-1.dat, line 19:"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
