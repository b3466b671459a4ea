// The play window's Control menu on the screen: its items with their
// shortcuts, the check marks that follow Sound and Music, and the help and
// about windows it opens, by mouse and by Ctrl+letter.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "platform/desktop/desktop.h"
#include "playwindow/mygame.h"
#include "tests/desktop/desktop_support.h"
#include "windows/aboutfrm.h"
#include "windows/helpform.h"

namespace {

using korvath_test::TempGameFolder;
using platform::desktop::Desktop;

TEST(DesktopPlayMenu, CheckMarksFollowSoundAndMusicAndShortcutsOpenTheWindows) {
    // KORVATH_FIXTURES names the fixtures folder. The game folder is built from its "entry"
    // fixture, and resources come from "programres".
    const std::filesystem::path fixtures(KORVATH_FIXTURES);
    TempGameFolder folder(fixtures / "entry");
    Desktop desktop(folder.root(), fixtures / "programres");
    desktop.start([](platform::App& app) {
        // Only the difficulty caption is set before the play window is shown.
        app.ensureLoaded<Mygame>().datatransfer.Caption = "level2";
        app.show<Mygame>();
    });
    Mygame& game = desktop.app().form<Mygame>();
    QWidget* window = desktop.window(game);
    ASSERT_NE(window, nullptr);

    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Exactly one menu, and it must hold four items in the order Sound, Music, Help, About.
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* menu = bar->actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Control");
    const auto items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    QAction *sound = items[0], *music = items[1], *help = items[2], *about = items[3];
    // The item text carries its shortcut after a tab.
    EXPECT_EQ(sound->text(), "Sound\tCtrl+S");
    EXPECT_EQ(music->text(), "Music\tCtrl+M");
    EXPECT_EQ(help->text(), "Help\tCtrl+H");
    EXPECT_EQ(about->text(), "About Korvath\tCtrl+A");
    EXPECT_TRUE(sound->isChecked());
    EXPECT_TRUE(music->isChecked());
    EXPECT_FALSE(help->isChecked());
    EXPECT_FALSE(about->isChecked());

    // Sends Ctrl+key to whichever widget holds focus, or to the window itself if none does, so the
    // shortcut must work from anywhere in the window.
    auto press = [&](Qt::Key key) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key, Qt::ControlModifier);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int soundon, musicon;
    };
    // Both start on. Ctrl+S gives sound 0 and music 1, Ctrl+M gives 0 and 0, then Sound by mouse
    // gives 1 and 0, and Music by mouse gives 1 and 1. Each row is the state after its action, and
    // the check marks must agree with it.
    const Step steps[] = {{"Ctrl+S", [&] { press(Qt::Key_S); }, 0, 1},
                          {"Ctrl+M", [&] { press(Qt::Key_M); }, 0, 0},
                          {"Sound by mouse", [&] { sound->trigger(); }, 1, 0},
                          {"Music by mouse", [&] { music->trigger(); }, 1, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(game.soundon, s.soundon);
        EXPECT_EQ(game.musicon, s.musicon);
        EXPECT_EQ(sound->isChecked(), s.soundon == 1);
        EXPECT_EQ(music->isChecked(), s.musicon == 1);
    }

    // Help is opened by Ctrl+H and About by triggering its menu item, so both the key and the
    // mouse path are exercised.
    press(Qt::Key_H);
    QWidget* helpWindow = desktop.window(desktop.app().form<helpform>());
    ASSERT_NE(helpWindow, nullptr);
    EXPECT_EQ(helpWindow->windowTitle(), "Korvath Help");
    about->trigger();
    QWidget* aboutWindow = desktop.window(desktop.app().form<aboutfrm>());
    ASSERT_NE(aboutWindow, nullptr);
    EXPECT_EQ(aboutWindow->windowTitle(), "ABOUT KORVATH");
    EXPECT_NE(desktop.window(game), nullptr) << "the game stays open behind them";
}

}  // namespace
