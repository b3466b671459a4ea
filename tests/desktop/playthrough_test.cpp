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
#include <cstdlib>

#include "platform/desktop/desktop.h"
#include "playwindow/mygame.h"
#include "tests/desktop/desktop_support.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace {

using korvath_test::TempGameFolder;
using platform::desktop::Desktop;

template <class W>
W* widgetWithText(QWidget* window, const QString& text) {
    for (auto* w : window->findChildren<W*>())
        if (w->text() == text) return w;
    return nullptr;
}

// Counts the opaque pixels of `sprite` that the grab shows unchanged at (x, y).
int matchingPixels(const QImage& grab, const QImage& sprite, int x, int y) {
    int same = 0;
    for (int sy = 0; sy < sprite.height(); ++sy)
        for (int sx = 0; sx < sprite.width(); ++sx)
            if (qAlpha(sprite.pixel(sx, sy)) == 255 &&
                grab.pixel(x + sx, y + sy) == sprite.pixel(sx, sy))
                ++same;
    return same;
}

int opaquePixels(const QImage& sprite) {
    int n = 0;
    for (int sy = 0; sy < sprite.height(); ++sy)
        for (int sx = 0; sx < sprite.width(); ++sx) n += qAlpha(sprite.pixel(sx, sy)) == 255;
    return n;
}

// Saves a grab for the README when KORVATH_SCREENSHOTS names a folder.
void keep(const QImage& grab, const char* name) {
    if (const char* dir = std::getenv("KORVATH_SCREENSHOTS")) grab.save(QString(dir) + "/" + name);
}

TEST(DesktopPlaythrough, TitleNewGameDifficultyPlayWindow) {
    TempGameFolder folder;
    std::filesystem::copy(KORVATH_STAGE_DIR, folder.root(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(folder.root() / "korvath");
    Desktop desktop(folder.root(), folder.root() / "res");
    desktop.start([](platform::App& app) { app.show<titleform>(); });
    platform::App& app = desktop.app();

    titleform& title = app.form<titleform>();
    QWidget* titleWindow = desktop.window(title);
    ASSERT_NE(titleWindow, nullptr);
    keep(desktop.clientArea(title)->grab().toImage(), "title.png");

    // The warning is modal: close it as soon as it is up.
    QString warning;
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
    closer.stop();
    EXPECT_EQ(warning, "Warning!");
    EXPECT_FALSE(title.loaded());

    options& difficulty = app.form<options>();
    QWidget* optionsWindow = desktop.window(difficulty);
    ASSERT_NE(optionsWindow, nullptr);
    auto* zero = widgetWithText<QRadioButton>(optionsWindow, "Hero Number Zero");
    ASSERT_NE(zero, nullptr);
    QTest::mouseClick(zero, Qt::LeftButton);
    auto* doIt = widgetWithText<QPushButton>(optionsWindow, "DO IT UP!");
    ASSERT_NE(doIt, nullptr);
    QTest::mouseClick(doIt, Qt::LeftButton);

    Mygame& game = app.form<Mygame>();
    ASSERT_TRUE(game.visible());
    EXPECT_FALSE(difficulty.loaded());
    EXPECT_EQ(game.maxhealth, 15);
    ASSERT_NE(desktop.window(game), nullptr);
    QImage grab = desktop.clientArea(game)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    keep(grab, "play.png");

    // The room: the first room's picture where nothing stands on it.
    QImage room = QImage((folder.root() / "pics" / "map1-1.pic").c_str())
                      .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(room.isNull());
    EXPECT_EQ(grab.pixel(400, 60), room.pixel(400, 60));
    EXPECT_EQ(grab.pixel(300, 380), room.pixel(300, 380));

    // The hero at Top 3960, Left 7560, and the shop at Top 1560, Left 1920.
    QImage hero =
        QImage((folder.root() / "res" / "hero.png").c_str()).convertToFormat(QImage::Format_ARGB32);
    QImage shop = QImage((folder.root() / "char" / "shop.spr").c_str())
                      .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(hero.isNull());
    ASSERT_FALSE(shop.isNull());
    EXPECT_EQ(matchingPixels(grab, hero, 7560 / 15, 3960 / 15), opaquePixels(hero));
    EXPECT_EQ(matchingPixels(grab, shop, 1920 / 15, 1560 / 15), opaquePixels(shop));
}

}  // namespace
