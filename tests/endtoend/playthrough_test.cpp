// The sample game played from the title window to the ending by a scripted
// player (player.h): keys, clicks, typing and the close box, on a copy of the
// staged game folder, at the desktop's pace of 64 clock ticks a second. At
// every stage it checks what the player sees: the room's picture, the hit
// points shown, the windows open, the conversation's text and the files the
// game writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "endtoend/bossfight.h"
#include "platform/listitems.h"
#include "support/tempdir.h"
#include "windows/endform.h"
#include "windows/fileform.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace korvath::endtoend {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class Playthrough : public ::testing::Test {
protected:
    Playthrough()
        : folder_(KORVATH_STAGE_DIR),
          h_(folder_.root(), folder_.root() / "res"),
          p_(h_),
          fight_(p_) {
        h_.app().scheduler().setQuantum(platform::Scheduler::kDesktopQuantum);
        h_.app().dispatch([this] { h_.app().show<titleform>(); });  // as the program starts
    }

    std::string file(const std::string& relative) { return folder_.read(relative); }
    std::vector<std::string> list(const std::string& name) {
        std::vector<std::string> names;
        for (const auto& item : platform::splitListItems(file(name))) names.push_back(item.text);
        return names;
    }

    // The room the player sees: the play window's picture. The window's own
    // picture is the first room's.
    std::string seenRoom() {
        const auto& picture = p_.game().Picture();
        if (!picture) return "";
        if (picture->name == "mygame.png") return "map1-1";
        const std::string& name = picture->name;
        const size_t from = name.rfind('\\') + 1;
        return name.substr(from, name.rfind('.') - from);
    }
    void goTo(const std::string& stem) {
        p_.goTo(stem);
        EXPECT_EQ(seenRoom(), stem);
    }

    // Every monster of the room beaten, and his hit points shown as they are.
    void clearRoom() {
        fight_.clearRoom();
        EXPECT_TRUE(p_.monsters().empty());
        expectHealthShown();
    }
    // The label is refreshed every 500 ms; a fireball still in flight may
    // hit him between a refresh and the look, so the player looks again.
    void expectHealthShown() {
        for (int look = 0; look < 4; ++look)
            if (healthShown() == std::to_string(p_.health())) return;
        ADD_FAILURE() << "the label shows " << p_.game().healthstatus.Caption << ", health is "
                      << p_.health();
    }
    bool heard(const std::string& sound, size_t since) {
        return std::any_of(h_.played().begin() + static_cast<long>(since), h_.played().end(),
                           [&](const auto& p) { return p.file == sound; });
    }

    // The hit points shown once the label is next refreshed (every 500 ms).
    std::string healthShown() {
        p_.wait(500);
        return p_.game().healthstatus.Caption;
    }

    // The sprites of a room file, in file order.
    std::vector<std::string> spritesOf(const std::string& stem) {
        const auto parsed = parseRoomFile(file("levels/" + stem + ".dat"), stem);
        std::vector<std::string> sprites;
        if (parsed.room)
            for (const auto& o : parsed.room->objects) sprites.push_back(o.sprite);
        return sprites;
    }

    // A story step is done by the next story tick: its room version is in place.
    void expectStoryStep(const std::string& version) {
        p_.wait(150);
        const std::string room = version.substr(0, version.find('.'));
        EXPECT_EQ(file("levels/" + room + ".dat"), file("levels/" + version))
            << version << " is not in place";
    }

    Form2& talkTo(const std::string& sprite) {
        Form2& talk = p_.talkTo(sprite);
        EXPECT_TRUE(talk.visible());
        EXPECT_EQ(h_.app().activeForm(), &talk);
        return talk;
    }
    // Asks about `word` and expects `answer` among the lines shown.
    void ask(const std::string& word, const std::string& answer) {
        p_.say(word);
        EXPECT_TRUE(contains(p_.talk().Label1.Caption, answer))
            << "asked about " << word << ": " << p_.talk().Label1.Caption;
    }

public:
    void newGame();
    void town();
    void eastFields();
    void batCave();
    void fort();
    void lou();
    void impCave();
    void saveAtTheInn();
    void loadFromTheTitle();
    void ghoulCaves();
    void westFields();
    void north();
    void finalBoss();
    void ending();
    void newGameAgain();

protected:
    testing_support::TempDir folder_;
    Headless h_;
    Player p_;
    Fighter fight_;
};

void Playthrough::newGame() {
    titleform& title = h_.form<titleform>();
    ASSERT_TRUE(title.visible());
    h_.click(title.Command3);  // NEW GAME
    ASSERT_EQ(h_.messages().size(), 1u);
    EXPECT_EQ(h_.messages()[0].title, "Warning!");
    options& difficulty = h_.form<options>();
    ASSERT_TRUE(difficulty.visible());
    EXPECT_FALSE(title.loaded());
    h_.click(difficulty.Option4);  // "Total Wuss": the most hit points, a fair choice
    EXPECT_EQ(difficulty.Option4.Caption, "Total Wuss");
    h_.click(difficulty.Command1);  // DO IT UP!
    ASSERT_TRUE(p_.game().visible());
    p_.begin();
    EXPECT_FALSE(difficulty.loaded());
    EXPECT_EQ(seenRoom(), "map1-1");
    EXPECT_EQ(healthShown(), "25");
}

// The town: the lady, the shop (the first story word) and the inn.
void Playthrough::town() {
    talkTo("lady");
    EXPECT_TRUE(contains(p_.talk().Label1.Caption, "[SHOP]")) << p_.talk().Label1.Caption;
    ask("shop", "looking for a brave soul");
    ask("Inn", "keeps a ledger");
    p_.say("bye");  // typed: the window closes
    EXPECT_FALSE(p_.talk().loaded());

    talkTo("shop");
    EXPECT_TRUE(contains(p_.talk().Label1.Caption, "[HERO]")) << p_.talk().Label1.Caption;
    ask("raiders", "out of the caves to the east");
    ask("hero", "Take the east road into the fields.");
    p_.bye();
    expectStoryStep("map1-3.da1");

    talkTo("innk");
    EXPECT_TRUE(contains(p_.talk().Label1.Caption, "[YES]")) << p_.talk().Label1.Caption;
    ask("news", "Monsters in the fields");
    ask("dragons", "Sorry I don't know anything about that...");
    h_.close(p_.talk());  // the close box
    p_.wait(kKeyMs);
    EXPECT_FALSE(p_.talk().loaded());
    EXPECT_EQ(h_.app().activeForm(), &p_.game());
    // The inventory handed to and back from the conversation: ten empty lines.
    EXPECT_EQ(file("invlist.dat"), std::string(10, '\n'));
    EXPECT_EQ(file("inv.dat"), std::string(10, '\n'));
    goTo("map1-3");
}

// The rat, fought with the sword, and the first key.
void Playthrough::eastFields() {
    fight_.swordFor({"rat", "wolf", "lboss"});
    ASSERT_NE(p_.find("rat"), 0);
    const size_t played = h_.played().size();
    clearRoom();
    EXPECT_TRUE(heard("thump.snd", played)) << "the sword struck in silence";
    EXPECT_TRUE(heard("die.snd", played) || heard("die3.snd", played))
        << "the rat died without its death sound";
    EXPECT_EQ(p_.find("rat"), 0);
    p_.pickUp("key");
    expectStoryStep("sh1-9.da1");
    goTo("sh1-9");
    // The room as it was left: the "walk" item the player stepped around,
    // without the rat and the key.
    EXPECT_EQ(spritesOf("map1-3"), std::vector<std::string>{"walk"});
}

// The bat, fought with the star, and a gem.
void Playthrough::batCave() {
    ASSERT_NE(p_.find("bat"), 0);
    const size_t played = h_.played().size();
    clearRoom();
    EXPECT_TRUE(heard("whoosh.snd", played)) << "no star was thrown";
    p_.pickUp("gem");
    expectStoryStep("map1-6.da1");
    goTo("map1-6");
}

// The fort (it does not talk), the wolf and a gem.
void Playthrough::fort() {
    clearRoom();
    const int fort = p_.find("fort1");
    p_.press(p_.reach(fort, true));
    EXPECT_FALSE(p_.talk().visible()) << "the fort talked";
    p_.heal();
    p_.pickUp("gem");
    expectStoryStep("map2-5.da1");
    goTo("map2-5");
}

// Lou's word, then Lou's key.
void Playthrough::lou() {
    clearRoom();
    talkTo("lou");
    EXPECT_TRUE(contains(p_.talk().Label1.Caption, "[GUNGA]")) << p_.talk().Label1.Caption;
    ask("key", "Say the word first.");
    ask("gunga", "Gunga! Ha! You know the word.");
    p_.bye();
    EXPECT_EQ(healthShown(), "25");  // the play window, active again, fills him up
    p_.pickUp("key");
    expectStoryStep("sh4-11.da1");
    goTo("sh4-11");
}

void Playthrough::impCave() {
    clearRoom();
    p_.pickUp("gem");
    expectStoryStep("map6-1.da1");
    goTo("map6-1");
}

// The inn of the second town: the game saved in slot 1.
void Playthrough::saveAtTheInn() {
    const auto levels = folder_.snapshot("levels");
    talkTo("innk");
    p_.say("yes");
    fileform& save = h_.form<fileform>();
    ASSERT_TRUE(save.visible());
    EXPECT_FALSE(p_.talk().loaded());
    EXPECT_FALSE(p_.game().loaded());
    EXPECT_EQ(save.gobutton.Caption, "Save");
    EXPECT_EQ(save.slot.Caption, "1");
    EXPECT_EQ(save.filetxt.Text, "EMPTY");
    h_.click(save.Command2);  // NEXT
    EXPECT_EQ(save.slot.Caption, "2");
    h_.click(save.Command3);  // PREVIOUS
    EXPECT_EQ(save.slot.Caption, "1");
    for (int k = 0; k < 5; ++k) h_.backspace(save.filetxt);
    h_.type(save.filetxt, "Caves ahead");
    h_.click(save.gobutton);

    titleform& title = h_.form<titleform>();
    ASSERT_TRUE(title.visible());
    EXPECT_FALSE(save.loaded());
    const auto table = list("saves.drr");
    ASSERT_EQ(table.size(), 30u);
    EXPECT_EQ(table[0], "Caves ahead");
    EXPECT_EQ(table[1], "level4");
    EXPECT_EQ(table[2], "8");
    EXPECT_EQ(table[3], "EMPTY");
    // Every working room file copied into the slot, as it was: the room
    // the hero stood in is not written back first.
    EXPECT_EQ(folder_.snapshot("levels"), levels);
    const auto working = list("filel0.lst"), slot = list("filel1.lst");
    ASSERT_EQ(working.size(), slot.size());
    for (size_t k = 0; k < working.size(); ++k)
        EXPECT_EQ(file("saves/" + slot[k]), file("levels/" + working[k])) << slot[k];
}

// LOAD GAME: slot 1, back in the first room, then to the inn's town again.
void Playthrough::loadFromTheTitle() {
    // A new game now would put every room back; loading puts back the slot's.
    titleform& title = h_.form<titleform>();
    h_.click(title.Command2);  // LOAD GAME
    fileform& load = h_.form<fileform>();
    ASSERT_TRUE(load.visible());
    EXPECT_FALSE(title.loaded());
    EXPECT_EQ(load.gobutton.Caption, "Load");
    EXPECT_EQ(load.filetxt.Text, "Caves ahead");
    h_.click(load.gobutton);
    ASSERT_TRUE(p_.game().visible());
    p_.begin();
    EXPECT_FALSE(load.loaded());
    EXPECT_EQ(seenRoom(), "map1-1");
    EXPECT_EQ(p_.here(), (Pos{3960, 7560}));
    EXPECT_EQ(healthShown(), "25");
    const auto working = list("filel0.lst"), slot = list("filel1.lst");
    for (size_t k = 0; k < working.size(); ++k)
        EXPECT_EQ(file("levels/" + working[k]), file("saves/" + slot[k])) << working[k];

    goTo("map6-1");
    p_.pickUp("key");  // the story goes on from the saved progress
    expectStoryStep("sh5-5.da1");
    goTo("sh5-5");
}

// Three caves of monsters with keys, and the gem of the third.
void Playthrough::ghoulCaves() {
    clearRoom();
    p_.pickUp("key");
    expectStoryStep("sh5-4.da1");
    goTo("sh5-4");
    clearRoom();
    p_.pickUp("key");
    expectStoryStep("sh5-10.da1");
    goTo("sh5-10");
    clearRoom();
    p_.heal();
    p_.pickUp("gem");
    expectStoryStep("map7-3.da1");
    goTo("map7-3");
}

// The watcher of the western fields, the ghost, and a key and a gem.
void Playthrough::westFields() {
    talkTo("ind");
    ask("peaceful", "Think again");
    ask("violent", "Then violent it shall be.");
    p_.bye();
    expectStoryStep("map4-6.da1");
    goTo("map4-6");
    clearRoom();
    p_.pickUp("gem");
    expectStoryStep("map5-3.da1");
    goTo("map5-3");
    p_.heal();
    p_.pickUp("key");
    expectStoryStep("sh2-11.da1");
    goTo("sh2-11");
    p_.heal();
    p_.pickUp("gem");
    expectStoryStep("map9-1.da1");
    goTo("map9-1");
}

// The end of the road: the word END, the town on the hill and the keys below it.
void Playthrough::north() {
    talkTo("subgood");
    ask("end", "A key will be waiting there.");
    p_.bye();
    expectStoryStep("map9-6.da1");
    goTo("map9-6");
    clearRoom();
    talkTo("innk3");
    ask("cellar", "Something big");
    p_.bye();
    p_.pickUp("key");
    expectStoryStep("level1c.da1");
    goTo("level1c");
    goTo("level1d");
    p_.pickUp("key");
    expectStoryStep("level1c.da2");
    goTo("level1c");
    p_.pickUp("key");
    expectStoryStep("level1d.da1");
    goTo("level1d");
    p_.pickUp("key");
    expectStoryStep("level1j.da1");
    goTo("level1c");
    p_.heal();
    goTo("level1j");
}

void Playthrough::finalBoss() {
    const int boss = p_.find("lboss");
    ASSERT_NE(boss, 0);
    const size_t played = h_.played().size();
    BossFight(p_, fight_, boss).run();
    EXPECT_TRUE(h_.form<endform>().visible());
    EXPECT_TRUE(heard("die.snd", played) || heard("die3.snd", played))
        << "the boss fell without its death sound";
}

// The ending's slides, CONTINUE by CONTINUE, then the title window.
void Playthrough::ending() {
    endform& end = h_.form<endform>();
    ASSERT_TRUE(end.visible());
    EXPECT_EQ(end.dialog.Caption, "And so Korvath destroyed the evil Vovadu.");
    EXPECT_FALSE(end.Label1.Visible);
    EXPECT_TRUE(std::any_of(h_.played().begin(), h_.played().end(),
                            [](const auto& p) { return p.file == "wind.mus"; }));
    struct Slide {
        const char* picture;
        const char* line;
    };
    for (const Slide& slide :
         {Slide{"\\pics\\end2.pic", "Queen Vovadua led the Subaki into a new era."},
          Slide{"\\pics\\end3.pic",
                "The Subaki assimilated into the Miyani's culture creating a new synthesis."},
          Slide{"\\pics\\end4.pic",
                "But alas, Korvath travels on, seeking to rid evil from the world..."}}) {
        p_.wait(2000);           // the player reads it
        h_.click(end.Command1);  // CONTINUE
        ASSERT_TRUE(end.visible());
        ASSERT_TRUE(end.Picture());
        EXPECT_EQ(end.Picture()->name, slide.picture);
        EXPECT_EQ(end.dialog.Caption, slide.line);
    }
    EXPECT_TRUE(end.Label1.Visible);  // "THE END"
    EXPECT_EQ(end.Label1.Caption, "THE END");
    h_.click(end.Command1);
    titleform& title = h_.form<titleform>();
    ASSERT_TRUE(title.visible());
    EXPECT_FALSE(end.loaded());
    EXPECT_FALSE(p_.game().loaded());
}

// Every room file the game wrote on the way reads back whole. NEW GAME once
// more: no warning now, and every room as it was at the start. Then the
// difficulty window's close box: no window is left, the run ends.
void Playthrough::newGameAgain() {
    const auto masters = list("mainlst.lst"), working = list("filel0.lst");
    for (const std::string& room : working) {
        const auto parsed = parseRoomFile(file("levels/" + room), room);
        EXPECT_TRUE(parsed.room) << parsed.error;
    }
    titleform& title = h_.form<titleform>();
    h_.click(title.Command3);
    options& difficulty = h_.form<options>();
    ASSERT_TRUE(difficulty.visible());
    ASSERT_EQ(masters.size(), working.size());
    for (size_t k = 0; k < masters.size(); ++k)
        EXPECT_EQ(file("levels/" + working[k]), file("levels/" + masters[k])) << working[k];
    h_.close(difficulty);
    EXPECT_TRUE(h_.endedRun());
    // No message but the warning, and nothing the game had to report.
    EXPECT_EQ(h_.messages().size(), 1u);
    for (const std::string& line : h_.app().log().lines()) ADD_FAILURE() << line;
}

TEST_F(Playthrough, FromTheTitleWindowToTheEnding) {
    struct Chapter {
        const char* name;
        void (Playthrough::*play)();
    };
    for (const Chapter& c :
         {Chapter{"new game", &Playthrough::newGame}, Chapter{"town", &Playthrough::town},
          Chapter{"east fields", &Playthrough::eastFields},
          Chapter{"bat cave", &Playthrough::batCave}, Chapter{"fort", &Playthrough::fort},
          Chapter{"lou", &Playthrough::lou}, Chapter{"imp cave", &Playthrough::impCave},
          Chapter{"save at the inn", &Playthrough::saveAtTheInn},
          Chapter{"load from the title", &Playthrough::loadFromTheTitle},
          Chapter{"ghoul caves", &Playthrough::ghoulCaves},
          Chapter{"west fields", &Playthrough::westFields}, Chapter{"north", &Playthrough::north},
          Chapter{"final boss", &Playthrough::finalBoss}, Chapter{"ending", &Playthrough::ending},
          Chapter{"new game again", &Playthrough::newGameAgain}}) {
        SCOPED_TRACE(c.name);
        try {
            (this->*c.play)();
        } catch (const std::exception& e) {
            FAIL() << c.name << ": " << e.what();
        }
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace korvath::endtoend
