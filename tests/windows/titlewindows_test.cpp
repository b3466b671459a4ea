// The road into a game: the title window, NEW GAME with its warning, the
// difficulty window and the play window it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "playwindow/mygame.h"
#include "support/tempgame.h"
#include "windows/fileform.h"
#include "windows/introform.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace {

using platform::headless::Headless;

// The program's start: the title window, opened as one event.
titleform& start(Headless& h) {
    // The pointer is filled inside the dispatched event, so the title is shown by one event, as at
    // the program's start.
    titleform* title = nullptr;
    h.app().dispatch([&] { title = &h.app().show<titleform>(); });
    return *title;
}

// The title window plays curse.snd each time it is shown, so this count tells how often the title
// has been shown.
long titleSounds(const Headless& h) {
    return std::count_if(h.played().begin(), h.played().end(),
                         [](const auto& p) { return p.file == "curse.snd"; });
}

TEST(TitleWindow, WarnsOnlyAtTheFirstNewGameOfARun) {
    TempGame game("entry");
    Headless h(game.root(), programResources());
    titleform& title = start(h);
    EXPECT_EQ(titleSounds(h), 1);

    // warned is not yet set in this run, so NEW GAME gives the one warning box. It then unloads
    // the title and shows the difficulty window.
    h.click(title.Command3);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].title, "Warning!");
    EXPECT_EQ(h.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(h.messages()[0].text,
              "Please Verify that your Display settings are set to 'Small Fonts' and your "
              "Keyboard Response is Maximized in the Control Panel.  Otherwise coordinate and "
              "movement delays problems may occur.  See README.NOW for instructions.");
    EXPECT_FALSE(title.loaded());
    EXPECT_TRUE(h.form<options>().visible());

    // Back to the title as a finished game brings it: loaded anew, its
    // sound again, but the warning stays given.
    h.app().dispatch([&] {
        h.app().show<titleform>();
        h.form<options>().unload();
    });
    // The title was loaded anew, so the sound count rises to 2.
    EXPECT_EQ(titleSounds(h), 2);
    // warned still reads 1 after the title was unloaded and shown again, so the flag outlives the
    // unload.
    EXPECT_EQ(title.warned, 1);
    // This time no new message appears: the count stays at 1, and NEW GAME goes straight to the
    // difficulty window.
    h.click(title.Command3);
    EXPECT_EQ(h.messages().size(), 1u);
    EXPECT_TRUE(h.form<options>().visible());
}

TEST(TitleWindow, HandsOverToTheIntroAndTheLoadWindow) {
    TempGame game("entry");
    {
        Headless h(game.root(), programResources());
        h.click(start(h).Command1);
        EXPECT_TRUE(h.form<introform>().visible());
        EXPECT_FALSE(h.form<titleform>().loaded());
    }
    {
        Headless h(game.root(), programResources());
        h.click(start(h).Command2);
        EXPECT_TRUE(h.form<fileform>().visible());
        EXPECT_EQ(h.form<fileform>().datatransfer.Caption, "load");
        EXPECT_FALSE(h.form<titleform>().loaded());
    }
}

TEST(TitleWindow, QuitEndsTheRunWithoutWritingAnything) {
    TempGame game("entry");
    const auto before = game.snapshot("levels");
    Headless h(game.root(), programResources());
    // Command4 ends the run. The unchanged levels folder shows that quitting restores no room.
    h.click(start(h).Command4);
    EXPECT_TRUE(h.endedRun());
    EXPECT_EQ(game.snapshot("levels"), before);
}

// A member pointer lets one test body click any of the four option buttons. The three numbers are
// the potion healing, the most health and the difficulty expected for that level.
struct LevelCase {
    platform::OptionButton options::*option;
    const char* word;
    int potionheal, maxhealth, difficulty;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.word;
}

class DifficultyWindow : public ::testing::TestWithParam<LevelCase> {};

// The whole road: NEW GAME restores the rooms, DO IT UP! loads the play window
// (which reads the restored first room), posts the level word, and the play
// window's activation turns the word into the hero's health.
TEST_P(DifficultyWindow, ChosenLevelReachesThePlayWindow) {
    const LevelCase& c = GetParam();
    TempGame game("entry");
    Headless h(game.root(), programResources());
    titleform& title = start(h);
    h.click(title.Command3);
    options& opts = h.form<options>();
    // The member pointer selects the button for this case, for example Option3 for level3.
    h.click(opts.*c.option);
    h.click(opts.Command1);

    Mygame& play = h.form<Mygame>();
    ASSERT_TRUE(play.visible());
    EXPECT_EQ(h.app().activeForm(), &play);
    EXPECT_FALSE(opts.loaded());
    EXPECT_FALSE(title.loaded());
    EXPECT_EQ(play.objcount, 2) << "the first room is read after the restore";
    EXPECT_EQ(play.datatransfer.Caption, c.word);
    EXPECT_EQ(play.potionheal, c.potionheal);
    EXPECT_EQ(play.maxhealth, c.maxhealth);
    EXPECT_EQ(play.difficulty, c.difficulty);
    // The hero starts at full health, equal to maxhealth.
    EXPECT_EQ(play.health, c.maxhealth);
    EXPECT_EQ(play.prognumber, 1);
    EXPECT_EQ(play.datatransfer3.Caption, "done");
}

// For example, level3 must give potions that heal 5, at most 15 health, and difficulty 3.
INSTANTIATE_TEST_SUITE_P(Levels, DifficultyWindow,
                         ::testing::Values(LevelCase{&options::Option1, "level1", 2, 5, 1},
                                           LevelCase{&options::Option2, "level2", 3, 10, 2},
                                           LevelCase{&options::Option3, "level3", 5, 15, 3},
                                           LevelCase{&options::Option4, "level4", 10, 25, 4}),
                         [](const auto& info) { return std::string(info.param.word); });

TEST(DifficultyWindow, DoItUpWaitsForAChoice) {
    TempGame game("entry");
    Headless h(game.root(), programResources());
    h.click(start(h).Command3);
    ASSERT_EQ(h.messages().size(), 1u) << "the NEW GAME warning";
    options& opts = h.form<options>();
    EXPECT_FALSE(opts.Option1.Value() || opts.Option2.Value() || opts.Option3.Value() ||
                 opts.Option4.Value());

    // Enter (the default button) and a click alike: refused, and the player
    // is told why each time.
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"Enter", [&] { h.press(opts, platform::vk::Return); }},
        {"click", [&] { h.click(opts.Command1); }},
    };
    // Each way of pressing counts messages from its own starting point, so the second pass sees
    // the first pass's refusal already counted.
    for (const auto& [how, press] : presses) {
        SCOPED_TRACE(how);
        const size_t before = h.messages().size();
        press();
        ASSERT_EQ(h.messages().size(), before + 1);
        EXPECT_EQ(h.messages().back().title, "Korvath");
        EXPECT_EQ(h.messages().back().text, "Choose a difficulty first.");
        EXPECT_EQ(h.messages().back().icon, platform::Icon::Information);
        EXPECT_TRUE(opts.visible());
        EXPECT_EQ(h.app().activeForm(), &opts);
        EXPECT_FALSE(h.form<Mygame>().loaded());
    }

    // Three messages so far: the warning and two refusals.
    const size_t told = h.messages().size();
    h.click(opts.Option4);
    h.click(opts.Option2);  // one group: the last choice counts
    // Enter is now accepted. maxhealth 10 shows that level2, the last choice, was the one used.
    h.press(opts, platform::vk::Return);
    EXPECT_TRUE(h.form<Mygame>().visible());
    EXPECT_EQ(h.form<Mygame>().maxhealth, 10);
    EXPECT_EQ(h.messages().size(), told) << "a chosen difficulty needs no word";
}

}  // namespace
