// A short fight on the sample game: the rat of the field east of the town
// comes at the hero, who strikes it four times as it comes into reach; it
// dies and leaves a potion where it fell.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::Headless;

TEST(SampleFight, FourStrikesKillTheRatAndItLeavesAPotion) {
    testing_support::TempDir folder;
    fs::copy(KORVATH_STAGE_DIR, folder.root(), fs::copy_options::recursive);
    fs::remove(folder.root() / "korvath");
    Headless h(folder.root(), folder.root() / "res");
    Mygame& game = h.form<Mygame>();
    h.app().dispatch([&] {
        h.app().ensureLoaded<Mygame>().datatransfer.Caption = "level3";
        h.app().show<Mygame>();
    });
    ASSERT_TRUE(game.visible());
    ASSERT_EQ(game.health, 15);

    // Into the field, the way an exit takes the hero there, and to the rat's
    // row, facing it.
    h.app().dispatch([&] {
        game.destroyObjects();
        game.roomfile = "map1-3.dat";
        std::string error;
        auto room = game.loadRoom(error);
        ASSERT_TRUE(room) << error;
        game.commitRoom(*room);
        game.createObjects();
        game.loadPicture("\\pics\\map1-3.pic");
        game.hero.Top = 1080;
        game.hero.Left = 4440;
        game.lastkey = 39;
    });
    ASSERT_EQ(game.objsprite[1], "rat");
    ASSERT_EQ(game.objname[1], "hostile");
    const platform::Image& rat = game.Image2[1];

    // The rat walks one square every 100 ms; a swing strikes on its second
    // tick, 360 to 720 twips ahead, so the hero swings when it is three to
    // five squares short of that.
    int swings = 0;
    for (int step = 0; step < 400 && game.hitcount[1] < 4; ++step) {
        h.advance(100);
        const int ahead = rat.Left - game.hero.Left;
        if (rat.Top != game.hero.Top || ahead < 600 || ahead > 960) continue;
        if (game.hitcount[1] == 3) {
            // From the killing blow on every draw is high: the drop roll
            // comes out 8, a potion.
            for (int i = 0; i < 60; ++i) h.app().random().scriptValue(0.9);
        }
        h.app().dispatch([&] {
            game.swipedir = static_cast<int>(game.lastkey);
            game.anim.setEnabled(true);
        });
        ++swings;
        const int before = game.hitcount[1];
        h.advance(400);
        EXPECT_EQ(game.hitcount[1], before + 1) << "swing " << swings;
    }
    ASSERT_EQ(game.hitcount[1], 4);
    EXPECT_EQ(swings, 4);
    EXPECT_EQ(game.health, 15);  // it never reached him

    h.advance(300);
    EXPECT_FALSE(game.anim2.enabled());
    EXPECT_EQ(game.objname[1], "object");
    EXPECT_EQ(game.objsprite[1], "potion");
    EXPECT_EQ(rat.pictureName(), "\\char\\potion.spr");
    EXPECT_TRUE(rat.Visible);
    EXPECT_TRUE(rat.Enabled);
    EXPECT_EQ(rat.Top, game.hero.Top);
    // Picking it up is walking into it: the items' part of the key handler.
}

}  // namespace
