// The way into the game on the real windows: title, NEW GAME and its warning,
// the difficulty, and the play window with the first room and the hero drawn.
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <tuple>

#include "platform/desktop/desktop.h"
#include "playwindow/mygame.h"
#include "tests/desktop/desktop_support.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace {

using korvath_test::keepGrab;
using korvath_test::sameAndOpaque;
using korvath_test::SampleGame;
using korvath_test::widgetWithText;
using platform::desktop::Desktop;

TEST(DesktopPlaythrough, TitleNewGameDifficultyPlayWindow) {
    SampleGame folder;
    Desktop desktop(folder.root(), folder.root() / "res");
    // Only the title form is shown at start; the difficulty and play windows below appear only
    // through the clicks this test makes.
    desktop.start([](platform::App& app) { app.show<titleform>(); });
    platform::App& app = desktop.app();

    titleform& title = app.form<titleform>();
    QWidget* titleWindow = desktop.window(title);
    ASSERT_NE(titleWindow, nullptr);
    const QImage titleGrab = korvath_test::grabOf(desktop.clientArea(title));
    keepGrab(titleGrab, "title.png");
    // The title picture, where no button stands on it.
    const QImage titlePicture = korvath_test::imageFile(folder.root() / "res" / "title.png");
    ASSERT_FALSE(titlePicture.isNull());
    // Each sampled point of the grab must equal the same point of title.png, and a failure prints
    // its coordinates.
    for (QPoint p : {QPoint(300, 40), QPoint(400, 200), QPoint(200, 420)})
        EXPECT_EQ(titleGrab.pixel(p), titlePicture.pixel(p)) << p.x() << "," << p.y();

    // The warning is modal: close it as soon as it is up.
    QString warning;
    // The click on NEW GAME does not return while the modal warning is open, because the box runs
    // its own event loop. This timer fires inside that loop every 10 ms, records the box's title
    // and accepts it, so the click can return.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->windowTitle();
            box->accept();
        }
    });
    closer.start(10);
    auto* newGame = widgetWithText<QPushButton>(titleWindow, "&NEW GAME");
    ASSERT_NE(newGame, nullptr);
    QTest::mouseClick(newGame, Qt::LeftButton);
    // Stopped once the click has returned, so it cannot accept any later modal box.
    closer.stop();
    EXPECT_EQ(warning, "Warning!");
    // Going past the warning unloads the title form.
    EXPECT_FALSE(title.loaded());

    options& difficulty = app.form<options>();
    QWidget* optionsWindow = desktop.window(difficulty);
    ASSERT_NE(optionsWindow, nullptr);
    auto* zero = widgetWithText<QRadioButton>(optionsWindow, "Hero Number Zero");
    ASSERT_NE(zero, nullptr);
    // The difficulty is chosen before the grab, so the grab shows the window with that choice
    // made.
    QTest::mouseClick(zero, Qt::LeftButton);
    const QImage optionsGrab = korvath_test::grabOf(desktop.clientArea(difficulty));
    keepGrab(optionsGrab, "difficulty.png");
    const QImage optionsPicture = korvath_test::imageFile(folder.root() / "res" / "options.png");
    ASSERT_FALSE(optionsPicture.isNull());
    for (QPoint p : {QPoint(40, 300), QPoint(500, 380), QPoint(600, 100)})
        EXPECT_EQ(optionsGrab.pixel(p), optionsPicture.pixel(p)) << p.x() << "," << p.y();
    auto* doIt = widgetWithText<QPushButton>(optionsWindow, "DO IT UP!");
    ASSERT_NE(doIt, nullptr);
    // This click closes the difficulty window and opens the play window that the checks below look
    // at.
    QTest::mouseClick(doIt, Qt::LeftButton);

    Mygame& game = app.form<Mygame>();
    ASSERT_TRUE(game.visible());
    EXPECT_FALSE(difficulty.loaded());
    // A maximum health of 15 is what the test expects from the "Hero Number Zero" choice made
    // above.
    EXPECT_EQ(game.maxhealth, 15);
    ASSERT_NE(desktop.window(game), nullptr);
    // Converted to RGB32, like the room picture below, so that pixel() gives both images' colours
    // in the same form and they can be compared directly.
    QImage grab = desktop.clientArea(game)->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The room: the first room's picture where nothing stands on it.
    QImage room = QImage((folder.root() / "pics" / "map1-1.pic").c_str())
                      .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(room.isNull());
    EXPECT_EQ(grab.pixel(400, 60), room.pixel(400, 60));
    EXPECT_EQ(grab.pixel(300, 380), room.pixel(300, 380));

    // The hero at Top 3960, Left 7560, and the shop at Top 1560, Left 1920.
    QImage hero =
        QImage((folder.root() / "res" / "hero.png").c_str()).convertToFormat(QImage::Format_ARGB32);
    // The sprites are loaded as ARGB32 so that sameAndOpaque can tell see-through pixels by their
    // alpha.
    QImage shop = QImage((folder.root() / "char" / "shop.spr").c_str())
                      .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(hero.isNull());
    ASSERT_FALSE(shop.isNull());
    for (const auto& [sprite, left, top] :
         {std::tuple{&hero, 7560, 3960}, std::tuple{&shop, 1920, 1560}}) {
        // Positions are in twips, at 15 per pixel. The hero lands at 7560/15 = 504, 3960/15 = 264,
        // and the shop at 1920/15 = 128, 1560/15 = 104.
        const auto [same, opaque] = sameAndOpaque(grab, *sprite, left / 15, top / 15);
        // More than 100 opaque pixels rules out a nearly empty sprite. Equal counts mean every
        // opaque pixel is drawn unchanged in the grab.
        EXPECT_GT(opaque, 100);
        EXPECT_EQ(same, opaque);
    }
}

}  // namespace
