// The sample world's last boss: the hero comes into its hall; it jumps into
// his row, aims at him and its fireball crosses the hall to hit him.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using platform::drawFor;
using platform::headless::Headless;

TEST(SampleMonsters, TheLastBossJumpsAimsAndHits) {
    testing_support::TempDir folder;
    fs::copy(KORVATH_STAGE_DIR, folder.root(), fs::copy_options::recursive);
    fs::remove(folder.root() / "korvath");
    Headless h(folder.root(), folder.root() / "res");
    h.app().scheduler().setQuantum(platform::Scheduler::kDesktopQuantum);
    Mygame& game = h.form<Mygame>();
    h.app().dispatch([&] {
        h.app().ensureLoaded<Mygame>().datatransfer.Caption = "level4";
        h.app().show<Mygame>();
    });
    ASSERT_EQ(game.health, 25);

    // Into the hall as the story leaves it, the way an exit takes the hero
    // there: through its west door. The first boss tick draws a jump into
    // his row, onto Left 3600.
    h.app().dispatch([&] {
        game.destroyObjects();
        game.roomfile = "level1j.da1";
        std::string error;
        auto room = game.loadRoom(error);
        ASSERT_TRUE(room) << error;
        game.commitRoom(*room);
        game.createObjects();
        game.hero.Top = game.entryrtop;
        game.hero.Left = game.entryrleft;
        game.facing[1] = 0;
    });
    ASSERT_EQ(game.objname[1], "boss1");
    ASSERT_EQ(game.hero.Top, 2880);
    ASSERT_EQ(game.hero.Left, 600);
    game.Wanderguy.setEnabled(false);  // its draws belong to the boss here
    h.app().random().script({drawFor(2, 2), drawFor(1, 10), drawFor(5, 10), drawFor(10, 10)});
    h.advance(16);
    EXPECT_EQ(h.app().random().scriptedLeft(), 0u);
    const platform::Image& boss = game.Image2[1];
    const platform::Image& fireball = game.projectile2[1];
    EXPECT_EQ(boss.Top, 2880);
    EXPECT_EQ(boss.Left, 3600);
    EXPECT_EQ(game.facing[1], 4);
    ASSERT_TRUE(fireball.Visible);
    EXPECT_TRUE(game.weapon2t.enabled());

    // 240 twips a tick of the fireballs' timer (100 ms asked, 109.375 ms at
    // the desktop's quantum): the eleventh tick, Left 960, is in the window.
    int left = fireball.Left;
    for (int tick = 1; tick <= 10; ++tick) {
        h.advance(109);
        while (fireball.Left == left) h.advance(1);
        EXPECT_EQ(fireball.Left, left - 240) << "tick " << tick;
        EXPECT_EQ(fireball.Top, 2880);
        left = fireball.Left;
        EXPECT_EQ(game.health, 25);
    }
    h.app().random().script({drawFor(1, 2)});  // its next shot, from where it stands
    h.advance(110);
    EXPECT_EQ(game.health, 24);
    EXPECT_FALSE(fireball.Visible);
    h.advance(16);
    EXPECT_EQ(h.app().random().scriptedLeft(), 0u);
    EXPECT_EQ(boss.Left, 3600);
    EXPECT_TRUE(fireball.Visible) << "shot again";
    EXPECT_EQ(fireball.Left, 3600);
    EXPECT_EQ(game.facing[1], 4);
}

}  // namespace
