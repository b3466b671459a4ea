// Walking on the real windows: arrow keys take the hero across the first room
// of the sample world and through its east exit into the next room, which is
// drawn with the hero at its entry point.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include "platform/desktop/desktop.h"
#include "playwindow/mygame.h"
#include "tests/desktop/desktop_support.h"

namespace {

using korvath_test::SampleGame;
using platform::desktop::Desktop;

void key(QWidget* target, Qt::Key k, int times) {
    for (int n = 0; n < times; ++n) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

// The opaque pixels of `sprite` that the grab shows unchanged at (x, y), and
// how many opaque pixels it has.
std::pair<int, int> sameAndOpaque(const QImage& grab, const QImage& sprite, int x, int y) {
    int same = 0, opaque = 0;
    for (int sy = 0; sy < sprite.height(); ++sy)
        for (int sx = 0; sx < sprite.width(); ++sx) {
            if (qAlpha(sprite.pixel(sx, sy)) != 255) continue;
            ++opaque;
            same += grab.pixel(x + sx, y + sy) == sprite.pixel(sx, sy);
        }
    return {same, opaque};
}

TEST(DesktopWalk, ThroughTheEastExitIntoTheNextRoom) {
    SampleGame folder;
    Desktop desktop(folder.root(), folder.root() / "res");
    desktop.start([](platform::App& app) {
        app.ensureLoaded<Mygame>().datatransfer.Caption = "level3";
        app.show<Mygame>();
    });
    Mygame& game = desktop.app().form<Mygame>();
    ASSERT_TRUE(game.visible());
    QWidget* area = desktop.clientArea(game);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(desktop.window(game)->focusWidget(), area);

    // From the start square (Top 3960, Left 7560): up to the exit's row, then
    // right onto its line at Left 8760.
    key(area, Qt::Key_Up, 9);
    key(area, Qt::Key_Right, 9);
    ASSERT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(game.hero.Top, 2880);
    EXPECT_EQ(game.hero.Left, 8640);
    key(area, Qt::Key_Right, 1);
    ASSERT_EQ(game.roomfile, "map1-3.dat");
    EXPECT_EQ(game.hero.Top, 2880);  // the R entry of map1-3
    EXPECT_EQ(game.hero.Left, 600);

    QImage grab = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage next = QImage((folder.root() / "pics" / "map1-3.pic").c_str())
                            .convertToFormat(QImage::Format_RGB32);
    const QImage first = QImage((folder.root() / "pics" / "map1-1.pic").c_str())
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(next.isNull());
    ASSERT_FALSE(first.isNull());
    for (QPoint p : {QPoint(400, 60), QPoint(300, 380), QPoint(120, 300)}) {
        EXPECT_EQ(grab.pixel(p), next.pixel(p)) << p.x() << "," << p.y();
        EXPECT_NE(grab.pixel(p), first.pixel(p)) << p.x() << "," << p.y();
    }

    // The hero in his walk picture at the entry point.
    ASSERT_NE(game.hero.Picture(), nullptr);
    const QImage hero =
        QImage(game.hero.Picture()->path.c_str()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(hero.isNull());
    EXPECT_EQ(game.hero.Picture(), game.heroclip1.Picture());
    const auto [same, opaque] = sameAndOpaque(grab, hero, 600 / 15, 2880 / 15);
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(same, opaque);
}

}  // namespace
