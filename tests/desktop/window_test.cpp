// The game's windows on the screen: drawn from the form in z-order, sized in
// twips, with the menu bar above the client area.
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/desktop/desktop.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "tests/desktop/desktop_support.h"

namespace platform::desktop {
namespace {

using korvath_test::TempGameFolder;

// Writes the image into an in-memory buffer in the given format and returns the bytes, so
// writePictures can hand the file contents to folder.write as a string.
std::string encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// kGreen is the Scene's BackColor and kYellow is its patch label's colour, so grabbed pixels can
// be compared against these constants.
const QColor kRoom(32, 64, 192), kGreen(0, 128, 0), kRed(255, 0, 0), kYellow(255, 255, 0);

// A room picture 40 x 30 (a BMP named .pic) and a sprite 8 x 8 (a PNG named
// .spr) whose left half is red and whose right half is see-through.
void writePictures(const TempGameFolder& folder) {
    // At 40 x 30 the picture is smaller than the 100 x 80 client area, which leaves back colour to
    // check beyond it at (45, 35).
    QImage room(40, 30, QImage::Format_RGB32);
    room.fill(kRoom);
    // Scene::design loads this file as "\pics\room.pic", with backslashes and a lower-case name.
    folder.write("pics/Room.pic", encode(room, "BMP"));
    // Columns 0 to 3 are red and columns 4 to 7 stay transparent.
    QImage sprite(8, 8, QImage::Format_ARGB32);
    sprite.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) sprite.setPixelColor(x, y, kRed);
    folder.write("char/hero.spr", encode(sprite, "PNG"));
}

// One form with a room picture, three images and two labels, shared by the drawing test and the
// repaint test.
class Scene final : public Form {
public:
    explicit Scene(App& app) : Form(app, "Scene") {}

    Image hero{*this}, big{*this}, hidden{*this};
    Label patch{*this}, words{*this};

private:
    // Positions and sizes are in twips, 15 to a pixel. The client area is 100 x 80 pixels, the
    // hero stands at (20, 10), big at (60, 40) with a size of 16 x 16, and hidden at (0, 50).
    void design() override {
        Caption = "Scene";
        ClientWidth = 100 * 15;
        ClientHeight = 80 * 15;
        BackColor = rgb(0, 128, 0);
        loadPicture("\\pics\\room.pic");
        hero.Left = 20 * 15;
        hero.Top = 10 * 15;
        hero.loadPicture("\\char\\hero.spr");
        // Stretched, the 8 x 8 sprite fills 16 x 16. Red covers x 60 to 67 and the see-through
        // half covers x 68 to 75, which the checks at (67, 55), (68, 40) and (76, 40) rely on.
        big.Stretch = true;
        big.Left = 60 * 15;
        big.Top = 40 * 15;
        big.Width = 16 * 15;
        big.Height = 16 * 15;
        big.loadPicture("\\char\\hero.spr");
        hidden.Left = 0;
        hidden.Top = 50 * 15;
        hidden.loadPicture("\\char\\hero.spr");
        hidden.Visible = false;
        // Labels lie above images: this one covers part of the hero.
        patch.Left = 22 * 15;
        patch.Top = 12 * 15;
        patch.Width = 2 * 15;
        patch.Height = 2 * 15;
        patch.BackColor = rgb(255, 255, 0);
        words.Left = 5 * 15;
        words.Top = 40 * 15;
        words.Width = 50 * 15;
        words.Height = 30 * 15;
        // A 50 x 30 pixel label at (5, 40) with bold white text and no background.
        words.Transparent = true;
        words.ForeColor = colors::White;
        words.font.size = 12;
        words.font.bold = true;
        words.Caption = "WWW";
    }
};

TEST(DesktopWindow, DrawsPictureImagesAndLabelsInZOrder) {
    TempGameFolder folder;
    writePictures(folder);
    Desktop desktop(folder.root());
    desktop.start([](App& app) { app.show<Scene>(); });
    Scene& scene = desktop.app().form<Scene>();

    QWidget* window = desktop.window(scene);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Scene");
    QWidget* client = desktop.clientArea(scene);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(100, 80));
    // With no menu bar, the window and its client area have the same 100 x 80 size.
    EXPECT_EQ(window->size(), QSize(100, 80));  // no menu: the window is its client area

    auto expectPixels = [&](const char* what) {
        SCOPED_TRACE(what);
        const QImage shot = client->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(100, 80));
        auto at = [&](int x, int y) { return shot.pixelColor(x, y); };
        // Read from the form so that the same checks hold after the hero moves.
        const int heroX = scene.hero.Left / 15;
        EXPECT_EQ(at(5, 5), kRoom) << "the room picture at 0,0";
        EXPECT_EQ(at(45, 35), kGreen) << "the back colour beyond the picture";
        EXPECT_EQ(at(heroX, 10), kRed) << "the sprite where the image is";
        EXPECT_EQ(at(heroX + 3, 17), kRed);
        // heroX + 5 falls in the sprite's see-through right half.
        EXPECT_EQ(at(heroX + 5, 12), kRoom) << "the picture shows through the sprite";
        // The sprite covers rows 10 to 17, so row 18 is just below it.
        EXPECT_EQ(at(heroX, 18), kRoom) << "the sprite ends with its native size";
        // (0, 50) lies below the 30-row room picture, so only back colour shows there while the
        // image is hidden.
        EXPECT_EQ(at(0, 50), kGreen) << "a hidden image is not drawn";
        EXPECT_EQ(at(60, 40), kRed) << "a stretched image fills its size";
        EXPECT_EQ(at(67, 55), kRed);
        EXPECT_EQ(at(68, 40), kGreen);
        EXPECT_EQ(at(76, 40), kGreen);
        // Counts bright pixels in the label's rectangle. More than 20 of them shows that the white
        // words were drawn.
        int white = 0;
        for (int y = 40; y < 70; ++y)
            for (int x = 5; x < 55; ++x) white += at(x, y).lightness() > 200 ? 1 : 0;
        EXPECT_GT(white, 20) << "the label's words";
        // The label's bottom-right pixel lies beyond the room picture, so only the form's green
        // shows through it.
        EXPECT_EQ(at(54, 69), kGreen) << "a transparent label paints no background";
    };
    expectPixels("as designed");
    EXPECT_EQ(client->grab().toImage().pixelColor(22, 12), kYellow) << "the label above the image";

    // The next event moves the hero: the window shows where it is now.
    desktop.app().dispatch([&] { scene.hero.Left = 30 * 15; });
    expectPixels("after the move");
    // The hero's old corner shows the room picture again.
    EXPECT_EQ(client->grab().toImage().pixelColor(20, 10), kRoom);

    desktop.app().dispatch([&] { scene.hide(); });
    // Once the form is hidden, the desktop no longer maps it to a window, yet the widget taken
    // earlier still exists and is hidden.
    EXPECT_EQ(desktop.window(scene), nullptr);
    EXPECT_TRUE(window->isHidden());
}

class Menus final : public Form {
public:
    explicit Menus(App& app) : Form(app, "Menus") {}

    Menu cmdmenu{*this};
    MenuItem cmdsound{*this, cmdmenu}, cmdhelp{*this, cmdmenu}, cmdhidden{*this, cmdmenu};
    int soundClicks = 0, helpClicks = 0;
    // Lets the test tell the menu's check mark from the form's Checked value: with it set, Click
    // runs but leaves Checked as it is.
    bool soundSticks = false;  // the click leaves the check mark as it is
    // Each Form_KeyDown call is recorded as (KeyCode, Shift).
    std::vector<std::pair<int, int>> keys;

private:
    void design() override {
        Caption = "Menus";
        ClientWidth = 100 * 15;
        ClientHeight = 80 * 15;
        cmdmenu.Caption = "&Control";
        cmdsound.Caption = "Sound";
        cmdsound.Shortcut = 'S';
        cmdsound.Checked = true;
        cmdsound.Click = [this] {
            ++soundClicks;
            if (!soundSticks) cmdsound.Checked = !cmdsound.Checked;
        };
        cmdhelp.Caption = "Help";
        cmdhelp.Shortcut = 'H';
        cmdhelp.Click = [this] { ++helpClicks; };
        cmdhidden.Caption = "Hidden";
        cmdhidden.Visible = false;
    }
    void Form_KeyDown(int KeyCode, int Shift) override { keys.emplace_back(KeyCode, Shift); }
};

TEST(DesktopWindow, MenuItemsRunOnceByMouseOrShortcut) {
    TempGameFolder folder;
    Desktop desktop(folder.root());
    desktop.start([](App& app) { app.show<Menus>(); });
    Menus& form = desktop.app().form<Menus>();
    QWidget* window = desktop.window(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(desktop.clientArea(form)->size(), QSize(100, 80));
    // The menu bar makes the window taller than its 80-pixel client area.
    EXPECT_GT(window->height(), 80) << "the menu bar lies above the client area";

    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* menu = bar->actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Control");
    const auto items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    QAction* sound = items[0];
    // Shortcut 'S' is shown after a tab as Ctrl+S.
    EXPECT_EQ(sound->text(), "Sound\tCtrl+S");
    EXPECT_TRUE(sound->isCheckable());
    EXPECT_TRUE(sound->isChecked());
    EXPECT_EQ(items[1]->text(), "Help\tCtrl+H");
    EXPECT_FALSE(items[1]->isChecked());
    // The invisible item still counts among the menu's three actions.
    EXPECT_FALSE(items[2]->isVisible());

    sound->trigger();
    EXPECT_EQ(form.soundClicks, 1);
    EXPECT_FALSE(sound->isChecked()) << "the check mark follows the form";

    // Ctrl+S runs the item exactly once, through the game's key handling.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Sent to the focused widget, or to the window when nothing has focus.
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(form.soundClicks, 2);
    EXPECT_TRUE(sound->isChecked());
    // The window saw Ctrl go down, not the shortcut itself.
    EXPECT_EQ(form.keys, (std::vector<std::pair<int, int>>{{vk::Control, vk::CtrlMask}}));
    QTest::keyClick(target, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(form.helpClicks, 1);

    // A click that leaves the mark: the menu shows the form's mark, not Qt's flip.
    form.soundSticks = true;
    // Triggering a checkable action would flip its mark, but this Click leaves Checked true, and
    // the action must show true.
    sound->trigger();
    EXPECT_EQ(form.soundClicks, 3);
    EXPECT_TRUE(sound->isChecked());
}

// Counts the paints of a widget and the region they covered.
class PaintCounter final : public QObject {
public:
    // Watches the widget through an event filter.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            // The region grows by each paint's region until the test resets it.
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        // Returning false lets each paint still reach the widget.
        return false;
    }
};

void settle() {
    // Several passes, so that updates posted while events are handled also get painted before the
    // checks.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(DesktopWindow, RepaintsOnlyWhatChanged) {
    TempGameFolder folder;
    writePictures(folder);
    Desktop desktop(folder.root());
    desktop.start([](App& app) { app.show<Scene>(); });
    Scene& scene = desktop.app().form<Scene>();
    QWidget* window = desktop.window(scene);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The first paints are done before the counter is installed, so only repaints caused by the
    // dispatches are counted.
    settle();
    PaintCounter counter(desktop.clientArea(scene));
    // What the window system shows: the pixels painted so far, not a fresh drawing.
    auto shown = [&] { return window->screen()->grabWindow(window->winId()).toImage(); };

    // The same caption and the same Left as designed: nothing drawn changes.
    desktop.app().dispatch([&] {
        scene.words.Caption = "WWW";
        scene.hero.Left = 20 * 15;
    });
    settle();
    EXPECT_EQ(counter.paints, 0) << "nothing drawn changed";

    desktop.app().dispatch([&] { scene.hero.Left = 30 * 15; });
    settle();
    EXPECT_EQ(counter.paints, 1);
    // In pixels, the old place is 8 x 8 at (20, 10) and the new place is 8 x 8 at (30, 10).
    EXPECT_EQ(counter.painted, QRegion(20, 10, 8, 8) + QRegion(30, 10, 8, 8))
        << "the image's old and new place";
    QImage screen = shown();
    EXPECT_EQ(screen.pixelColor(20, 10), kRoom) << "the old place shows the room again";
    EXPECT_EQ(screen.pixelColor(30, 10), kRed) << "the new place shows the sprite";
    // The patch at (22, 12) lies inside the old place, so it is drawn again over the room.
    EXPECT_EQ(screen.pixelColor(22, 12), kYellow) << "the label above the old place is redrawn";

    // Cleared for each phase. The paint count is not cleared.
    counter.painted = QRegion();
    desktop.app().dispatch([&] {
        scene.words.Caption = "";
        scene.hidden.Visible = true;
    });
    settle();
    // The label's whole 50 x 30 rectangle, plus the 8 x 8 image now shown at (0, 50).
    EXPECT_EQ(counter.painted, QRegion(5, 40, 50, 30) + QRegion(0, 50, 8, 8));
    screen = shown();
    int white = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = 8; x < 55; ++x) white += screen.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    EXPECT_EQ(white, 0) << "the label's old words are gone";
    EXPECT_EQ(screen.pixelColor(0, 50), kRed) << "the image shown";

    counter.painted = QRegion();
    desktop.app().dispatch([&] { scene.BackColor = rgb(0, 0, 0); });
    settle();
    // Changing the back colour repaints the whole 100 x 80 client area.
    EXPECT_EQ(counter.painted, QRegion(0, 0, 100, 80)) << "a new background repaints everything";
}

}  // namespace
}  // namespace platform::desktop
