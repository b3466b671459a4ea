// The conversation window: the greeting, keywords and answers, the keyword
// rules that move the story on, and closing the conversation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/keys.h"
#include "support/play.h"
#include "support/tempgame.h"
#include "windows/fileform.h"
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

// The hero can die while the conversation is open. The conversation then
// goes on, but posts nothing and opens no save window, and closing it does
// not bring the play window back.
TEST(Conversation, AfterTheHerosDeathThePlayWindowStaysClosed) {
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    Form2& talk = talkTo(h, game, "innk");
    h.app().dispatch([&] {
        h.app().show<titleform>();
        game.unload();
    });
    h.activate(talk);

    say(h, talk, "yes");
    EXPECT_TRUE(talk.visible());
    EXPECT_FALSE(h.form<fileform>().loaded());
    EXPECT_EQ(talk.Label1.Caption, kSorry);
    h.click(talk.Command2);

    EXPECT_FALSE(talk.loaded());
    EXPECT_FALSE(game.loaded());
    EXPECT_FALSE(game.Wanderguy.enabled());
    EXPECT_NE(game.datatransfer2.Caption, "walk");
    EXPECT_EQ(folder.read("inv.dat"), std::string(10, '\n'));
    EXPECT_EQ(h.app().activeForm(), &h.form<titleform>());
    h.advance(1000);
    EXPECT_FALSE(game.loaded());
}

TEST(Conversation, AfterTheHerosDeathAKeywordPostsNothing) {
    TempGame folder("story");
    Headless h(folder.root(), programResources());
    Mygame& game = openGame(h, "level1");
    Form2& talk = talkTo(h, game, "shop");
    h.app().dispatch([&] {
        h.app().show<titleform>();
        game.unload();
    });
    say(h, talk, "HERO");
    EXPECT_EQ(talk.Label1.Caption,
              " You? Well, now. Fetch what shines in the east field, \"hero\".");
    EXPECT_EQ(talk.talkprognumber, 1);
    EXPECT_FALSE(game.loaded());
    h.close(talk);
    EXPECT_FALSE(game.loaded());
}

}  // namespace
