// The conversation window: the greeting, keywords and answers, the keyword
// rules that move the story on, and closing the conversation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/keys.h"
#include "support/play.h"
#include "support/tempgame.h"
#include "windows/fileform.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace {

using platform::headless::Headless;
using testing_support::openGame;
using testing_support::say;
using testing_support::talkTo;

const char* const kSorry = "Sorry I don't know anything about that...";

TEST(Conversation, ShowsTheGreetingThenAnswersKeywords) {
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level3");
    Form2& talk = talkTo(h, game, "shop");

    EXPECT_EQ(h.app().activeForm(), &talk);
    EXPECT_EQ(talk.focus(), &talk.Text1);
    EXPECT_EQ(talk.speakername, "shop");
    EXPECT_EQ(talk.Label1.Caption,
              " Welcome to my shop  friend, traveller  Ask about the [RAIDERS].");

    struct Exchange {
        const char* typed;
        const char* shown;
    };
    for (const Exchange& e : {
             Exchange{"raiders", " They took everything, even the shelves."},
             Exchange{"Hero", " You? Well, now. Fetch what shines in the east field, \"hero\"."},
             Exchange{"NOTHING", ""},  // a record of no lines: no "Sorry" either
             Exchange{" RAIDERS", kSorry},
             Exchange{"RAIDERS ", kSorry},
             Exchange{"WEATHER", kSorry},  // another character's word
             Exchange{"", kSorry},
             Exchange{"2", kSorry},
             Exchange{"THEY TOOK EVERYTHING, EVEN THE SHELVES.", kSorry},
         }) {
        SCOPED_TRACE(e.typed);
        say(h, talk, e.typed);
        EXPECT_EQ(talk.Label1.Caption, e.shown);
        EXPECT_EQ(talk.Text1.Text, "");
        EXPECT_TRUE(talk.visible());
    }
    EXPECT_EQ(game.datatransfer.Caption, "prog1") << "HERO at progress 1";
}

// A broken answer file is used up to its fault, whatever the player types,
// and the fault is reported once.
TEST(Conversation, ABrokenAnswerFileNeverStopsTheWindow) {
    TempGame folder("story");
    folder.write("char/shop2.sph", "HERO\n1\nWell met.\nRAIDERS\n40000\nThey came at night.\n3\n");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level3");
    Form2& talk = talkTo(h, game, "shop");
    struct Exchange {
        const char* typed;
        const char* shown;
    };
    for (const Exchange& e : {Exchange{"hero", " Well met."}, Exchange{"raiders", kSorry},
                              Exchange{"They came at night.", kSorry}, Exchange{"3", kSorry},
                              Exchange{"1", kSorry}, Exchange{"", kSorry}}) {
        SCOPED_TRACE(e.typed);
        say(h, talk, e.typed);
        EXPECT_EQ(talk.Label1.Caption, e.shown);
    }
    int reports = 0;
    for (const auto& line : h.app().log().lines())
        reports += line.find("shop2.sph, line 5") != std::string::npos;
    EXPECT_EQ(reports, 1);

    // Without speech files the character says nothing and knows nothing.
    h.click(talk.Command2);
    folder.remove("char/shop.sph");
    folder.remove("char/shop2.sph");
    Form2& again = talkTo(h, game, "shop");
    EXPECT_EQ(again.Label1.Caption, "");
    say(h, again, "hero");
    EXPECT_EQ(again.Label1.Caption, kSorry);
}

struct RuleCase {
    const char* speaker;
    int progress;
    const char* typed;
    const char* posted;  // the play window's datatransfer afterwards; nullptr: untouched
    int talkprognumber;  // afterwards
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.speaker << " at " << c.progress << ": \"" << c.typed << '"';
}

class KeywordRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(KeywordRule, PostsItsWordToTheRightCharacterAtTheRightProgress) {
    const RuleCase& c = GetParam();
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level2");
    game.prognumber = c.progress;
    Form2& talk = talkTo(h, game, c.speaker);
    game.datatransfer.Caption = "untouched";
    say(h, talk, c.typed);
    EXPECT_EQ(game.datatransfer.Caption, c.posted ? c.posted : "untouched");
    EXPECT_EQ(talk.talkprognumber, c.talkprognumber);
    EXPECT_TRUE(talk.visible());
    EXPECT_TRUE(game.loaded());
    EXPECT_FALSE(h.form<fileform>().loaded());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KeywordRule,
    ::testing::Values(
        RuleCase{"shop", 1, "HERO", "prog1", 2}, RuleCase{"shop", 1, "hero", "prog1", 2},
        RuleCase{"shop", 2, "HERO", nullptr, 2}, RuleCase{"shop", 1, "HERO ", nullptr, 1},
        RuleCase{"shop", 1, " HERO", nullptr, 1}, RuleCase{"lou", 5, "Gunga", "prog5", 6},
        RuleCase{"lou", 4, "GUNGA", nullptr, 4}, RuleCase{"subgood", 16, "end", "prog16", 17},
        RuleCase{"subgood", 15, "END", nullptr, 15}, RuleCase{"ind", 12, "violent", "prog12", 13},
        RuleCase{"ind", 13, "VIOLENT", nullptr, 13}, RuleCase{"lady", 1, "go on stay", "YDDYF4", 1},
        RuleCase{"lady", 17, "GO ON STAY", "YDDYF4", 17},
        RuleCase{"lady", 1, "GO ON  STAY", nullptr, 1},
        RuleCase{"shop", 1, "GO ON STAY", nullptr, 1}, RuleCase{"lady", 1, "HERO", nullptr, 1},
        RuleCase{"ind", 1, "HERO", nullptr, 1}, RuleCase{"shop", 1, "YES", nullptr, 1},
        RuleCase{"innk", 1, "HERO", nullptr, 1}, RuleCase{"Shop", 1, "HERO", nullptr, 1}),
    [](const auto& info) {
        std::string name = std::string(info.param.speaker) + std::to_string(info.param.progress);
        for (char ch : std::string(info.param.typed))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Clicking into the play window and back re-reads the greeting but keeps the
// conversation's progress: the keyword posts once, and the story does not
// skip a step.
TEST(Conversation, AKeywordPostsOncePerConversation) {
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    Form2& talk = talkTo(h, game, "shop");
    say(h, talk, "HERO");
    EXPECT_EQ(game.datatransfer.Caption, "prog1");
    h.advance(100);
    EXPECT_EQ(game.prognumber, 2);
    EXPECT_EQ(game.datatransfer.Caption, "dprog1");

    say(h, talk, "HERO");
    h.activate(game);
    h.activate(talk);
    EXPECT_EQ(talk.Label1.Caption,
              " Welcome to my shop  friend, traveller  Ask about the [RAIDERS].");
    say(h, talk, "HERO");
    EXPECT_EQ(talk.talkprognumber, 2);
    h.advance(100);
    EXPECT_EQ(game.datatransfer.Caption, "dprog1");
    EXPECT_EQ(game.prognumber, 2);

    // The next conversation starts from the progress of its own moment.
    h.click(talk.Command2);
    Form2& next = talkTo(h, game, "shop");
    EXPECT_EQ(next.talkprognumber, 2);
    say(h, next, "HERO");
    EXPECT_EQ(game.datatransfer.Caption, "dprog1");
}

// However the conversation ends, the walkers and chasers move again, the
// story processor hears "walk", and "inv.dat" holds the inventory list.
TEST(Conversation, ClosingHandsThePlayWindowBack) {
    enum class Close { ByeButton, ByeWord, ByeMixedCase, CloseBox };
    for (Close how : {Close::ByeButton, Close::ByeWord, Close::ByeMixedCase, Close::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(how));
        TempGame folder("story");
        Headless h(folder.root(), programResources());
        Mygame& game = openGame(h, "level1");
        game.invitem[1] = "sword";
        game.invitem[3] = "old map";
        Form2& talk = talkTo(h, game, "lady");
        game.Hostileguy.setEnabled(false);
        game.health = 2;
        EXPECT_FALSE(game.Wanderguy.enabled());

        switch (how) {
            case Close::ByeButton:
                h.click(talk.Command2);
                break;
            case Close::ByeWord:
                say(h, talk, "bye");
                break;
            case Close::ByeMixedCase:
                say(h, talk, "Bye");
                break;
            case Close::CloseBox:
                h.close(talk);
                break;
        }
        EXPECT_FALSE(talk.loaded());
        EXPECT_TRUE(game.Wanderguy.enabled());
        EXPECT_TRUE(game.Hostileguy.enabled());
        EXPECT_EQ(game.datatransfer2.Caption, "walk");
        EXPECT_EQ(folder.read("inv.dat"), "sword\n\nold map\n\n\n\n\n\n\n\n");
        EXPECT_EQ(h.app().activeForm(), &game);
        EXPECT_EQ(game.health, 5) << "the play window's activation refills the health";
        EXPECT_EQ(game.talking, 1);
        h.advance(100);
        EXPECT_EQ(game.talking, 0);
        EXPECT_EQ(game.datatransfer2.Caption, "");
    }
}

// "YES" to an innkeeper: the save window opens with the conversation's
// progress and difficulty, and the conversation and the play window close.
TEST(Conversation, YesToAnInnkeeperOpensTheSaveWindow) {
    for (const char* innkeeper : {"innk", "innk2", "innk3"}) {
        SCOPED_TRACE(innkeeper);
        TempGame folder("story");
        const std::string room = folder.read("levels/map1-1.dat");
        Headless h(folder.root(), programResources());
        Mygame& game = openGame(h, "level2", "prog13");
        Form2& talk = talkTo(h, game, innkeeper);
        game.prognumber = 14;  // a step taken during the talk is not what is saved
        say(h, talk, "yes");

        fileform& save = h.form<fileform>();
        ASSERT_TRUE(save.visible());
        EXPECT_EQ(h.app().activeForm(), &save);
        EXPECT_EQ(save.datatransfer.Caption, "save");
        EXPECT_EQ(save.datatransfer2.Caption, "13");
        EXPECT_EQ(save.datatransfer3.Caption, "level2");
        EXPECT_EQ(save.filemode, 1);
        EXPECT_EQ(save.gobutton.Caption, "Save");
        EXPECT_FALSE(talk.loaded());
        EXPECT_FALSE(game.loaded());
        EXPECT_EQ(folder.read("inv.dat"), std::string(10, '\n'));
        EXPECT_EQ(folder.read("levels/map1-1.dat"), room);
    }
}

// The hero's death as a monster starts it: the death sequence runs its
// three seconds, brings the title window back and closes the play window.
void die(Headless& h, Mygame& game) {
    h.app().dispatch([&] {
        game.health = -1;
        game.herodie.setEnabled(true);
    });
    h.advance(3100);
    ASSERT_FALSE(game.loaded());
    ASSERT_TRUE(h.form<titleform>().visible());
}

// The hero can die while he talks. The conversation closes with the play
// window: "inv.dat" is written, nothing is handed back to the play window,
// and the play window stays closed.
TEST(Conversation, ClosesWhenTheHeroDies) {
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    game.invitem[2] = "lamp";
    Form2& talk = talkTo(h, game, "innk");
    die(h, game);

    EXPECT_FALSE(talk.loaded());
    EXPECT_NE(game.datatransfer2.Caption, "walk");
    EXPECT_EQ(folder.read("inv.dat"), "\nlamp" + std::string(9, '\n'));
    EXPECT_EQ(h.app().activeForm(), &h.form<titleform>());
    h.advance(1000);
    EXPECT_FALSE(game.loaded());
}

// After the hero's death the player starts another game; whatever he then
// types or clicks in the conversation of the game before reaches nothing:
// the new game is not closed or saved, and its story moves on from its own
// progress.
struct NextGameCase {
    const char* name;
    const char* speaker;   // talked to when the hero died
    const char* level;     // of the game the hero died in
    const char* progress;  // of that game; "": a new game's 1
    const char* typed;     // into the old conversation
    bool newGame;          // NEW GAME at "Total Wuss"; otherwise LOAD GAME of slot 2
    int nextProgress;      // of the next game
};

void PrintTo(const NextGameCase& c, std::ostream* os) {
    *os << c.name;
}

class AfterTheHerosDeath : public ::testing::TestWithParam<NextGameCase> {};

TEST_P(AfterTheHerosDeath, TheOldConversationReachesNoLaterGame) {
    const NextGameCase& c = GetParam();
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, c.level, c.progress);
    Form2& talk = talkTo(h, game, c.speaker);
    die(h, game);

    titleform& title = h.form<titleform>();
    if (c.newGame) {
        h.click(title.Command3);
        h.click(h.form<options>().Option4);
        h.click(h.form<options>().Command1);
    } else {
        h.click(title.Command2);
        fileform& load = h.form<fileform>();
        h.click(load.Command2);  // slot 2: "By the well", level2, 13
        h.click(load.gobutton);
    }
    ASSERT_TRUE(game.visible());
    ASSERT_EQ(game.prognumber, c.nextProgress);
    const auto levels = folder.snapshot("levels");
    const auto saves = folder.snapshot("saves");
    const std::string table = folder.read("saves.drr");
    const std::string posted = game.datatransfer.Caption;

    say(h, talk, c.typed);
    h.click(talk.Command1);
    h.click(talk.Command2);
    h.close(talk);
    EXPECT_FALSE(talk.loaded());
    EXPECT_TRUE(game.visible());
    EXPECT_EQ(h.app().activeForm(), &game);
    EXPECT_FALSE(h.form<fileform>().loaded());
    EXPECT_EQ(game.datatransfer.Caption, posted);
    h.advance(100);
    EXPECT_EQ(game.prognumber, c.nextProgress);

    // The step the game stands at is the next one to run.
    const std::string step = "prog" + std::to_string(c.nextProgress);
    game.datatransfer.Caption = step;
    h.advance(100);
    EXPECT_EQ(game.datatransfer.Caption, "d" + step);
    EXPECT_EQ(game.prognumber, c.nextProgress + 1);
    EXPECT_EQ(folder.snapshot("saves"), saves);
    EXPECT_EQ(folder.read("saves.drr"), table);
    EXPECT_EQ(folder.snapshot("levels"), levels);
}

INSTANTIATE_TEST_SUITE_P(NextGame, AfterTheHerosDeath,
                         ::testing::Values(NextGameCase{"YesToTheInnkeeperThenNewGame", "innk",
                                                        "level2", "prog13", "YES", true, 1},
                                           NextGameCase{"HeroToTheShopThenLoadGame", "shop",
                                                        "level1", "", "HERO", false, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
