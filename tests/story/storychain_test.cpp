// The sample world's story played through on the game's own windows: a new
// game, then each of the twenty steps posted the way the game posts it (a
// story word told to its character, or the word a key or gem posts at its
// progress), each step's version in place after the next story tick, and a
// save and load at the end.
#include <gtest/gtest.h>

#include "support/play.h"
#include "support/world.h"
#include "support/tempgame.h"
#include "windows/fileform.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace korvath::worldcheck {
namespace {

using platform::headless::Headless;
using testing_support::say;
using testing_support::talkTo;

TEST(WorldStoryChain, EveryStepRunsOnTheGamesOwnWindows) {
    testing_support::TempDir folder;
    fs::copy(kStageGame, folder.root(), fs::copy_options::recursive);
    Headless h(folder.root(), kStageGame / "res");
    titleform& title = h.form<titleform>();
    title.warned = 1;
    h.app().dispatch([&] { h.app().show<titleform>(); });
    h.click(title.Command3);
    h.click(h.form<options>().Option4);
    h.click(h.form<options>().Command1);
    Mygame& game = h.form<Mygame>();
    ASSERT_TRUE(game.visible());

    for (const StoryStep& step : kStory) {
        SCOPED_TRACE("step " + std::to_string(step.n));
        ASSERT_EQ(game.prognumber, step.n);
        const std::string word = "prog" + std::to_string(step.n);
        const auto story = kStoryWords.find(step.poster);
        if (story != kStoryWords.end()) {
            Form2& talk = talkTo(h, game, step.poster);
            EXPECT_NE(talk.Label1.Caption.find("[" + story->second + "]"), std::string::npos)
                << step.poster << " does not show its word: " << talk.Label1.Caption;
            say(h, talk, story->second);
            EXPECT_NE(talk.Label1.Caption.find("Sorry"), 0u) << step.poster;
            EXPECT_EQ(game.datatransfer.Caption, word);
            h.click(talk.Command2);
        } else {
            game.datatransfer.Caption = word;  // what the key or gem posts
        }
        h.advance(100);
        EXPECT_EQ(game.datatransfer.Caption, "d" + word);
        if (step.version) {
            EXPECT_EQ(readWholeFile(folder.root() / "levels" / (std::string(step.room) + ".dat")),
                      readWholeFile(kSourceGame / "levels" / step.version));
        }
    }
    EXPECT_EQ(game.prognumber, 21);
    EXPECT_EQ(game.weapon3t.interval(), 12);
    EXPECT_EQ(game.bigcheese.interval(), 25);

    // Saved at the first room's innkeeper, loaded from the title window.
    Form2& inn = talkTo(h, game, "innk");
    say(h, inn, "yes");
    fileform& save = h.form<fileform>();
    ASSERT_TRUE(save.visible());
    save.filetxt.Text = "The end";
    h.click(save.gobutton);
    ASSERT_TRUE(title.visible());
    const auto played = folder.snapshot("levels");
    h.click(title.Command2);
    h.click(h.form<fileform>().gobutton);
    ASSERT_TRUE(game.visible());
    EXPECT_EQ(folder.snapshot("levels"), played);
    EXPECT_EQ(game.prognumber, 21);
    EXPECT_EQ(game.maxhealth, 25);
}

}  // namespace
}  // namespace korvath::worldcheck
