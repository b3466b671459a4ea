// The game's windows as the player sees them, grabbed from the real windows:
// a fight with two monsters and a fireball in the air, a conversation with
// the innkeeper, the save window it opens, and the ending. Each grab is
// checked for what it must show; with KORVATH_SCREENSHOTS naming a folder
// the grabs are saved there for the README.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "playwindow/mygame.h"
#include "story/form2.h"
#include "tests/desktop/desktop_support.h"
#include "windows/endform.h"
#include "windows/fileform.h"
#include "windows/titleform.h"

namespace {

using korvath_test::grabOf;
using korvath_test::imageFile;
using korvath_test::keepGrab;
using korvath_test::sameAndOpaque;
using korvath_test::SampleGame;
using korvath_test::waitUntil;
using korvath_test::widgetWithText;
using platform::desktop::Desktop;

void key(QWidget* target, Qt::Key k, int times) {
    for (int n = 0; n < times; ++n) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

// The play window as the load window opens it: a game of difficulty `level`
// restored at story step `progress`.
void loadGame(Desktop& desktop, const std::string& level, int progress) {
    desktop.start([level, progress](platform::App& app) {
        Mygame& game = app.ensureLoaded<Mygame>();
        game.datatransfer.Caption = level;
        game.datatransfer3.Caption = "prog" + std::to_string(progress);
        app.show<Mygame>();
    });
}

// The twips rectangle of a control, in pixels.
QRect pixels(const platform::Rect& c) {
    return QRect(c.Left / 15, c.Top / 15, c.Width / 15, c.Height / 15);
}

// How much of an image's current picture the grab shows at the image's place.
std::pair<int, int> shown(const QImage& grab, const platform::Image& image) {
    if (!image.Picture()) return {0, 0};
    const QImage sprite = imageFile(image.Picture()->path, QImage::Format_ARGB32);
    return sameAndOpaque(grab, sprite, image.Left / 15, image.Top / 15);
}

// Where an image's picture is drawn, in pixels.
QRect drawn(const platform::Image& image) {
    if (!image.Picture()) return {};
    return QRect(image.Left / 15, image.Top / 15, image.Picture()->width, image.Picture()->height);
}

// The share of the window's own picture that the grab shows unchanged, on a
// grid of points; a window drawn without its picture shows none of them.
double pictureShown(const QImage& grab, const QImage& picture) {
    int same = 0, asked = 0;
    for (int y = 8; y < picture.height() && y < grab.height(); y += 16)
        for (int x = 8; x < picture.width() && x < grab.width(); x += 16) {
            ++asked;
            same += grab.pixel(x, y) == picture.pixel(x, y);
        }
    return asked ? double(same) / asked : 0;
}

// Red pixels in a rectangle of the grab: text written in red.
int redPixels(const QImage& grab, QRect r) {
    r = r.intersected(grab.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = grab.pixel(x, y);
            n += qRed(c) > 160 && qGreen(c) < 80 && qBlue(c) < 80;
        }
    return n;
}

// The fight in "sh5-4" once the story has turned it into its second
// version: a teleporter and a thrower, and the key.
enum class Fight { Grabbed, HeroDied, WentWrong };

// The hero walks by keys from the first room through "map6-1" and "sh5-5"
// into "sh5-4" and a few steps into it. The grab waits for the health label's
// first showing (every half second) and for a moment when a fireball is in
// the air and every fireball, both monsters, the hero and the label stand
// clear of one another; each of them must then be drawn whole.
Fight fightAndGrab() {
    SampleGame folder;
    Desktop desktop(folder.root(), folder.root() / "res");
    loadGame(desktop, "level4", 9);
    platform::App& app = desktop.app();
    Mygame& game = app.form<Mygame>();
    QWidget* area = desktop.clientArea(game);
    if (!game.visible() || !area) {
        ADD_FAILURE() << "no play window";
        return Fight::WentWrong;
    }
    // What the key of "sh5-5" posts at story step 9.
    app.dispatch([&] { game.datatransfer.Caption = "prog9"; });
    EXPECT_TRUE(waitUntil([&] { return game.prognumber == 10; }));

    key(area, Qt::Key_Left, 26);  // the first room: up the middle
    key(area, Qt::Key_Up, 31);
    EXPECT_EQ(game.roomfile, "map6-1.dat");
    key(area, Qt::Key_Up, 21);  // up to the east door
    key(area, Qt::Key_Right, 36);
    EXPECT_EQ(game.roomfile, "sh5-5.dat");
    key(area, Qt::Key_Right, 68);  // straight across
    key(area, Qt::Key_Right, 10);  // out of the doorway
    if (game.roomfile != "sh5-4.dat" || game.objsprite[1] != "spider" ||
        game.objsprite[3] != "sa6m") {
        ADD_FAILURE() << "the hero is in " << game.roomfile << ", not in the fight";
        return Fight::WentWrong;
    }

    const platform::Image* shot = nullptr;
    std::vector<const platform::Image*> drawnThings;
    const auto inTheClear = [&] {
        if (!game.loaded() || game.herodie.enabled()) return true;  // too late
        if (game.healthstatus.Caption == "0") return false;
        shot = nullptr;
        drawnThings = {&game.Image2[1], &game.Image2[3], &game.hero};
        for (int i : {1, 3})
            for (const platform::Image* f : {&game.projectile2[i], &game.projectile3[i]})
                if (Mygame::inFlight(*f)) {
                    shot = f;
                    drawnThings.push_back(f);
                }
        if (!shot) return false;
        std::vector<QRect> rects{pixels(game.healthstatus)};
        for (const platform::Image* thing : drawnThings) rects.push_back(drawn(*thing));
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (rects[a].intersects(rects[b])) return false;
        return true;
    };
    const bool waited = waitUntil(inTheClear, 20000);
    if (!game.loaded() || game.herodie.enabled()) return Fight::HeroDied;
    if (!waited) {
        ADD_FAILURE() << "no fireball flew clear of the others in 20 seconds";
        return Fight::WentWrong;
    }

    const QImage grab = grabOf(area);
    keepGrab(grab, "play.png");
    for (const platform::Image* thing : drawnThings) {
        const auto [same, opaque] = shown(grab, *thing);
        EXPECT_GT(opaque, 50) << thing->Picture()->path;
        EXPECT_EQ(same, opaque) << thing->Picture()->path;
    }
    return Fight::Grabbed;
}

// The thrower wears a hero of the hardest difficulty down in a few seconds;
// a moment in the clear mostly comes within one. When it does not, the
// fight is played again.
TEST(DesktopGrabs, FightWithTwoMonstersAndAFireball) {
    Fight fight = Fight::HeroDied;
    for (int tries = 0; tries < 5 && fight == Fight::HeroDied; ++tries) fight = fightAndGrab();
    EXPECT_EQ(fight, Fight::Grabbed);
}

// The hero walks into the innkeeper of the first room, asks for the news,
// says "yes" and saves into the first slot.
TEST(DesktopGrabs, ConversationWithTheInnkeeperAndTheSaveWindow) {
    SampleGame folder;
    Desktop desktop(folder.root(), folder.root() / "res");
    loadGame(desktop, "level3", 4);
    platform::App& app = desktop.app();
    Mygame& game = app.form<Mygame>();
    ASSERT_TRUE(game.visible());
    QWidget* area = desktop.clientArea(game);
    ASSERT_NE(area, nullptr);
    key(area, Qt::Key_Left, 13);  // below the innkeeper
    key(area, Qt::Key_Up, 18);
    ASSERT_EQ(game.hero.Top, 1800);
    ASSERT_EQ(game.hero.Left, 6000);
    key(area, Qt::Key_Up, 1);  // into him

    Form2& talk = app.form<Form2>();
    ASSERT_TRUE(talk.visible());
    QWidget* talkWindow = desktop.window(talk);
    ASSERT_NE(talkWindow, nullptr);
    auto* box = talkWindow->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(talk.Label1.Caption.find("[NEWS]"), std::string::npos);
    QTest::keyClicks(box, "news");
    const QImage talkGrab = grabOf(desktop.clientArea(talk));
    keepGrab(talkGrab, "conversation.png");
    // The greeting in red on its white label, the window's picture around it.
    EXPECT_GT(redPixels(talkGrab, pixels(talk.Label1)), 800);
    const QImage talkPicture = imageFile(folder.root() / "res" / "form2.png");
    ASSERT_FALSE(talkPicture.isNull());
    EXPECT_GT(pictureShown(talkGrab, talkPicture), 0.2);

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_NE(talk.Label1.Caption.find("Monsters in the fields"), std::string::npos);
    QTest::keyClicks(box, "yes");
    QTest::keyClick(box, Qt::Key_Return);

    fileform& files = app.form<fileform>();
    ASSERT_TRUE(files.visible());
    EXPECT_FALSE(game.loaded());
    QWidget* saveWindow = desktop.window(files);
    ASSERT_NE(saveWindow, nullptr);
    auto* description = saveWindow->findChild<QLineEdit*>();
    ASSERT_NE(description, nullptr);
    QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(description, "At the inn");
    const QImage saveGrab = grabOf(desktop.clientArea(files));
    keepGrab(saveGrab, "save.png");
    const QImage savePicture = imageFile(folder.root() / "res" / "fileform.png");
    ASSERT_FALSE(savePicture.isNull());
    EXPECT_GT(pictureShown(saveGrab, savePicture), 0.8);

    auto* save = widgetWithText<QPushButton>(saveWindow, "Save");
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(app.form<titleform>().visible());
    EXPECT_NE(folder.read("saves.drr").find("At the inn\nlevel3\n4\n"), std::string::npos);
}

// The ending window, shown as the last boss's death shows it, read to its
// last slide and closed with CONTINUE.
TEST(DesktopGrabs, EndingWindow) {
    SampleGame folder;
    Desktop desktop(folder.root(), folder.root() / "res");
    desktop.start([](platform::App& app) { app.show<endform>(); });
    platform::App& app = desktop.app();
    endform& ending = app.form<endform>();
    QWidget* window = desktop.window(ending);
    ASSERT_NE(window, nullptr);
    auto* next = widgetWithText<QPushButton>(window, "CONTINUE");
    ASSERT_NE(next, nullptr);

    const QImage first = grabOf(desktop.clientArea(ending));
    const QImage endPicture = imageFile(folder.root() / "res" / "end.png");
    ASSERT_FALSE(endPicture.isNull());
    EXPECT_GT(pictureShown(first, endPicture), 0.8);
    EXPECT_GT(redPixels(first, pixels(ending.dialog)), 600);

    for (int slide = 1; slide <= 3; ++slide) QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(ending.Label1.Visible);  // "THE END"
    const QImage last = grabOf(desktop.clientArea(ending));
    keepGrab(last, "ending.png");
    const QImage lastPicture = imageFile(folder.root() / "pics" / "end4.pic");
    ASSERT_FALSE(lastPicture.isNull());
    EXPECT_GT(pictureShown(last, lastPicture), 0.8);
    EXPECT_GT(redPixels(last, pixels(ending.Label1)), 5000);

    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_FALSE(ending.loaded());
    EXPECT_TRUE(app.form<titleform>().visible());
}

}  // namespace
