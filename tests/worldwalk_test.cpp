// The sample world played by keys: the hero picks up the potion of the first
// room, leaves it by its east exit and comes back, and the potion stays gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/keys.h"
#include "support/playwindow.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
namespace vk = platform::vk;
using platform::headless::Headless;
using testing_support::openGame;
using testing_support::press;

TEST(WorldWalk, TakenItemsStayGoneWhenTheHeroComesBack) {
    testing_support::TempDir folder(KORVATH_STAGE_DIR);
    Headless h(folder.root(), folder.root() / "res");
    Mygame& game = openGame(h, "level4");
    ASSERT_EQ(game.objsprite[4], "potion");
    game.health = 2;

    press(h, game, vk::Left, 8);  // above the potion
    press(h, game, vk::Down, 4);
    ASSERT_EQ(game.hero.Top, 4440);
    ASSERT_EQ(game.hero.Left, 6600);
    press(h, game, vk::Down);  // takes it
    EXPECT_EQ(game.hero.Top, 4440);
    EXPECT_EQ(game.objstate[4], "TAKEN");
    EXPECT_EQ(game.health, 12);

    press(h, game, vk::Up, 13);
    press(h, game, vk::Right, 18);  // onto the east exit
    ASSERT_EQ(game.roomfile, "map1-3.dat");
    EXPECT_EQ(game.musicname, "field");
    press(h, game, vk::Left, 3);  // and back through its west exit
    ASSERT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(game.hero.Top, 2880);
    EXPECT_EQ(game.hero.Left, 8400);
    EXPECT_EQ(game.objcount, 3);
    for (int i = 1; i <= game.objcount; ++i) EXPECT_NE(game.objsprite[i], "potion") << i;
    EXPECT_TRUE(h.messages().empty());
}

}  // namespace
