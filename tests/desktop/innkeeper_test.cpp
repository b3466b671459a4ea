// Saving and loading on the real windows: the hero talks to the innkeeper,
// says "yes", saves into a slot, and LOAD GAME on the title window brings the
// game back.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "playwindow/mygame.h"
#include "story/form2.h"
#include "tests/desktop/desktop_support.h"
#include "windows/fileform.h"
#include "windows/titleform.h"

namespace {

using korvath_test::SampleGame;
using platform::desktop::Desktop;

// Looks through every QPushButton under the window and returns the first whose text matches
// exactly, mnemonic ampersand included, or null when none matches.
QPushButton* buttonNamed(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// The save made here is read back by the same run: the slot written after "yes" is the slot LOAD
// GAME later reaches with one NEXT.
TEST(DesktopInnkeeper, TalkSaveAndLoad) {
    SampleGame folder;
    Desktop desktop(folder.root(), folder.root() / "res");
    // The captions are set on the loaded but not yet shown play window, so it starts at difficulty
    // "level3" and story step 4, the same pair the save table is later checked for.
    desktop.start([](platform::App& app) {
        Mygame& game = app.ensureLoaded<Mygame>();
        game.datatransfer.Caption = "level3";
        game.datatransfer3.Caption = "prog4";
        app.show<Mygame>();
    });
    platform::App& app = desktop.app();
    Mygame& game = app.form<Mygame>();
    ASSERT_TRUE(game.visible());

    // The hero walks into the innkeeper of the first room: the conversation
    // opens the way the play window's key handler opens it.
    app.dispatch([&] {
        // Inside a dispatch, the conversation window is handed what the play window's key handler
        // would hand it: the caption "innk", the current story step as text, and the difficulty.
        Form2& talk = app.ensureLoaded<Form2>();
        talk.Label2.Caption = "innk";
        talk.datatransfer2.Caption = std::to_string(game.prognumber);
        talk.datatransfer3.Caption = "level3";
        game.Wanderguy.setEnabled(false);
        game.talking = 1;
        // Writes ten empty lines to invlist.dat in the game folder before the conversation window
        // is shown.
        app.folder().writeLines("invlist.dat", std::vector<std::string>(10));
        app.show<Form2>();
    });
    Form2& talk = app.form<Form2>();
    QWidget* talkWindow = desktop.window(talk);
    ASSERT_NE(talkWindow, nullptr);
    auto* keyword = talkWindow->findChild<QLineEdit*>();
    ASSERT_NE(keyword, nullptr);
    // Answering "yes" closes both the conversation and the play window and opens the file window,
    // as the next three checks require.
    QTest::keyClicks(keyword, "yes");
    QTest::keyClick(keyword, Qt::Key_Return);

    fileform& files = app.form<fileform>();
    ASSERT_TRUE(files.visible());
    EXPECT_FALSE(talk.loaded());
    EXPECT_FALSE(game.loaded());
    QWidget* saveWindow = desktop.window(files);
    ASSERT_NE(saveWindow, nullptr);
    auto* description = saveWindow->findChild<QLineEdit*>();
    ASSERT_NE(description, nullptr);
    // In a fresh sample folder the first slot reads "EMPTY"; NEXT moves on, and Ctrl+A selects the
    // old text so the typed description replaces it.
    EXPECT_EQ(description->text(), "EMPTY");
    QTest::mouseClick(buttonNamed(saveWindow, "NEXT"), Qt::LeftButton);
    QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(description, "At the inn");
    ASSERT_NE(buttonNamed(saveWindow, "Save"), nullptr);
    QTest::mouseClick(buttonNamed(saveWindow, "Save"), Qt::LeftButton);

    titleform& title = app.form<titleform>();
    ASSERT_TRUE(title.visible());
    EXPECT_FALSE(files.loaded());
    // The save table holds a slot's description, difficulty and story step on consecutive lines.
    const std::string table = folder.read("saves.drr");
    EXPECT_NE(table.find("At the inn\nlevel3\n4\n"), std::string::npos) << table;
    // Saving copies the current room's level file into the saves folder under the .s2 extension,
    // byte for byte.
    EXPECT_EQ(folder.read("saves/map1-1.s2"), folder.read("levels/map1-1.dat"));

    QWidget* titleWindow = desktop.window(title);
    ASSERT_NE(titleWindow, nullptr);
    // The ampersand is part of the raw button text that buttonNamed compares. The same fileform
    // opens again as the load window, so its widget is fetched anew.
    QTest::mouseClick(buttonNamed(titleWindow, "&LOAD GAME"), Qt::LeftButton);
    QWidget* loadWindow = desktop.window(files);
    ASSERT_NE(loadWindow, nullptr);
    // One NEXT reaches the slot saved into above, whose description must now read "At the inn".
    QTest::mouseClick(buttonNamed(loadWindow, "NEXT"), Qt::LeftButton);
    EXPECT_EQ(loadWindow->findChild<QLineEdit*>()->text(), "At the inn");
    QTest::mouseClick(buttonNamed(loadWindow, "Load"), Qt::LeftButton);

    // After Load the play window is back with the file window unloaded; maxhealth, story step and
    // the weapon3t interval are checked as the restored state.
    ASSERT_TRUE(game.visible());
    EXPECT_NE(desktop.window(game), nullptr);
    EXPECT_FALSE(files.loaded());
    EXPECT_EQ(game.maxhealth, 15);
    EXPECT_EQ(game.prognumber, 4);
    EXPECT_EQ(game.weapon3t.interval(), 38);
}

}  // namespace
