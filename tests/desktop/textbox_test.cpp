// A text box on the real windows, by keys and by the mouse: reached from the
// keyboard (its window opening, Tab, Shift+Tab) its whole text is selected,
// so that typing replaces it; a click puts the cursor where it lands; a text
// the game puts into it shows from its start.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTextCursor>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/desktop.h"
#include "tests/desktop/desktop_support.h"
#include "windows/fileform.h"
#include "windows/savetable.h"

namespace {

using korvath_test::SampleGame;
using korvath_test::waitUntil;
using platform::desktop::Desktop;

// Both longer than the description box is wide.
const std::string kFirst = "Potion gone  shop told";
const std::string kSecond = "Sword found at the inn";

TEST(DesktopTextBox, KeyboardSelectsTheWholeTextAClickPlacesTheCursor) {
    SampleGame folder;
    SaveTable table;
    table[0].name = kFirst;
    table[1].name = kSecond;
    ASSERT_EQ(writeSaveTable(platform::GameFolder(folder.root()), table), "");

    Desktop desktop(folder.root(), folder.root() / "res");
    desktop.start([](platform::App& app) {
        app.ensureLoaded<fileform>().datatransfer.Caption = "load";
        app.show<fileform>();
    });
    fileform& form = desktop.app().form<fileform>();
    ASSERT_TRUE(waitUntil([&] { return desktop.window(form) != nullptr; }));
    QWidget* window = desktop.window(form);
    // Active, as on the player's screen: the box is told when it gains and
    // loses the focus.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window; }));
    auto* box = window->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(QString::fromStdString(kFirst)), box->width())
        << "the descriptions must not fit, or where the box shows them from tells nothing";

    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [=, &desktop, &form] {
            QWidget* w = desktop.window(form);
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, k, m);
        };
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool focused;  // the box has the keys
        std::string text;
        std::string selected;
        int cursor;  // -1: wherever
    };
    const std::vector<Step> steps = {
        {"opened", [] {}, true, kFirst, kFirst, 0},
        {"typing replaces it", [&] { QTest::keyClicks(box, "Inn"); }, true, "Inn", "", 3},
        {"Tab to Load", key(Qt::Key_Tab), false, "Inn", "", -1},
        {"Shift+Tab back", key(Qt::Key_Backtab, Qt::ShiftModifier), true, "Inn", "Inn", 0},
        {"Shift+Tab to PREVIOUS", key(Qt::Key_Backtab, Qt::ShiftModifier), false, "Inn", "", -1},
        {"Shift+Tab to NEXT", key(Qt::Key_Backtab, Qt::ShiftModifier), false, "Inn", "", -1},
        {"NEXT: the game's text", key(Qt::Key_Space), false, kSecond, "", 0},
        {"Tab to PREVIOUS", key(Qt::Key_Tab), false, kSecond, "", 0},
        {"PREVIOUS: the game's text", key(Qt::Key_Space), false, kFirst, "", 0},
        {"Tab round to the box", key(Qt::Key_Tab), true, kFirst, kFirst, 0},
        {"typed over", [&] { QTest::keyClicks(box, "x"); }, true, "x", "", 1},
        {"Tab to Load", key(Qt::Key_Tab), false, "x", "", -1},
        {"Tab to NEXT", key(Qt::Key_Tab), false, "x", "", -1},
        {"NEXT over the typed text", key(Qt::Key_Space), false, kSecond, "", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        ASSERT_TRUE(form.visible());
        EXPECT_EQ(window->focusWidget() == box, s.focused);
        EXPECT_EQ(form.filetxt.Text, s.text);
        EXPECT_EQ(box->text().toStdString(), s.text);
        EXPECT_EQ(box->selectedText().toStdString(), s.selected);
        if (s.cursor >= 0) {
            EXPECT_EQ(box->cursorPosition(), s.cursor);
        }
    }

    // A click from NEXT into the middle of the box: the cursor where it
    // landed, nothing selected.
    const QPoint middle = box->rect().center();
    const int landsAt = box->cursorPositionAt(middle);
    ASSERT_GT(landsAt, 0);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(window->focusWidget(), box);
    EXPECT_EQ(form.focus(), &form.filetxt);
    EXPECT_EQ(box->selectedText(), "");
    EXPECT_EQ(box->cursorPosition(), landsAt);
}

// Two text boxes next to each other in tab order, one of them of many lines,
// and a button that puts the game's texts into both.
class TwoBoxes final : public platform::Form {
public:
    explicit TwoBoxes(platform::App& app) : Form(app, "TwoBoxes") {}

    platform::TextBox Text1{*this}, Text2{*this};
    platform::CommandButton Command1{*this};

private:
    void design() override {
        ClientWidth = 300 * 15;
        ClientHeight = 200 * 15;
        place(Text1, 150, 150, 1500, 300);
        Text1.Text = "one line";
        place(Text2, 150, 600, 1500, 900);
        Text2.MultiLine = true;
        Text2.Text = "many lines";
        Text2.TabIndex = 1;
        place(Command1, 150, 1800, 900, 300);
        Command1.Caption = "Put";
        Command1.TabIndex = 2;
        Command1.Click = [this] {
            Text1.Text = "put by the game";
            Text2.Text = "put there too";
        };
    }
};

// What a text box shows selected and where its cursor is, of either kind.
std::pair<std::string, int> selectionOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return {line->selectedText().toStdString(), line->cursorPosition()};
    const QTextCursor cursor = static_cast<QPlainTextEdit*>(box)->textCursor();
    return {cursor.selectedText().toStdString(), cursor.position()};
}

TEST(DesktopTextBox, FromTextBoxToTextBoxOfEitherKind) {
    korvath_test::TempGameFolder folder;
    Desktop desktop(folder.root());
    desktop.start([](platform::App& app) { app.show<TwoBoxes>(); });
    TwoBoxes& form = desktop.app().form<TwoBoxes>();
    ASSERT_TRUE(waitUntil([&] { return desktop.window(form) != nullptr; }));
    QWidget* window = desktop.window(form);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window; }));
    QWidget* line = window->findChild<QLineEdit*>();
    QWidget* lines = window->findChild<QPlainTextEdit*>();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(lines, nullptr);

    // The selection of the box that has the keys, and where each box's
    // cursor is (the start of a text is in view while the cursor is there).
    struct Step {
        const char* what;
        Qt::Key key;  // Qt::Key_unknown: none
        QWidget* focus;
        std::string selected;
        int lineCursor, linesCursor;
    };
    const std::vector<Step> steps = {
        {"opened", Qt::Key_unknown, line, "one line", 0, 0},
        {"Tab", Qt::Key_Tab, lines, "many lines", 0, 0},
        {"Tab to the button", Qt::Key_Tab, nullptr, "", 0, 0},
        {"the game's texts", Qt::Key_Space, nullptr, "", 0, 0},
        {"Shift+Tab", Qt::Key_Backtab, lines, "put there too", 0, 0},
        {"Shift+Tab", Qt::Key_Backtab, line, "put by the game", 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.key != Qt::Key_unknown) {
            QWidget* target = window->focusWidget() ? window->focusWidget() : window;
            QTest::keyClick(target, s.key,
                            s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
        if (s.focus) {
            EXPECT_EQ(window->focusWidget(), s.focus);
            EXPECT_EQ(selectionOf(s.focus).first, s.selected);
        } else {
            EXPECT_EQ(window->focusWidget(), desktop.clientArea(form));
        }
        EXPECT_EQ(selectionOf(line).second, s.lineCursor);
        EXPECT_EQ(selectionOf(lines).second, s.linesCursor);
    }
}

}  // namespace
