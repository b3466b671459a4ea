// The keyboard on the real windows: Tab and Shift+Tab move the focus in
// tab-index order and the focused control shows it; Space and Enter press,
// the arrow keys choose within the option group; text boxes keep what is
// typed into them, and the play window keeps every key.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/focus.h"
#include "playwindow/mygame.h"
#include "story/form2.h"
#include "tests/desktop/desktop_support.h"
#include "windows/fileform.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace {

using korvath_test::SampleGame;
using korvath_test::waitUntil;
using korvath_test::widgetWithText;
using platform::desktop::Desktop;
using platform::desktop::MarkedButton;
using platform::desktop::MarkedOption;

// A key as the window system delivers it: to the widget that has the Qt
// focus in the window, or to the window.
void press(Desktop& desktop, const platform::Form& form, Qt::Key key,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = desktop.window(form);
    ASSERT_NE(window, nullptr);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

// What shows the focus in a window: the caption of each button or option
// button that carries the focus mark, and "text" for a text box that has the
// keys; more than one joined by "+".
QString focusShown(QWidget* window) {
    QStringList shown;
    for (auto* b : window->findChildren<MarkedButton*>())
        if (b->marked() && b->isVisible()) shown << b->text();
    for (auto* r : window->findChildren<MarkedOption*>())
        if (r->marked() && r->isVisible()) shown << r->text();
    if (qobject_cast<QLineEdit*>(window->focusWidget())) shown << "text";
    return shown.join("+");
}

// The caption of the selected option button, as the form holds it.
std::string selected(const platform::Form& form) {
    for (platform::Control* c : form.controls())
        if (c->kind() == platform::ControlKind::OptionButton &&
            static_cast<platform::OptionButton*>(c)->Value())
            return static_cast<platform::OptionButton*>(c)->Caption;
    return "";
}

// Closes the message boxes a handler puts up while it is running.
class BoxCloser {
public:
    BoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

TEST(DesktopFocus, NewGameAndDifficultyByKeysAlone) {
    SampleGame folder;
    Desktop desktop(folder.root(), folder.root() / "res");
    desktop.start([](platform::App& app) { app.show<titleform>(); });
    platform::App& app = desktop.app();
    titleform& title = app.form<titleform>();
    ASSERT_NE(desktop.window(title), nullptr);
    EXPECT_EQ(focusShown(desktop.window(title)), "VIEW &INTRO");

    press(desktop, title, Qt::Key_Tab);
    press(desktop, title, Qt::Key_Tab);
    EXPECT_EQ(focusShown(desktop.window(title)), "&NEW GAME");
    {
        BoxCloser closer;
        press(desktop, title, Qt::Key_Return);
    }
    EXPECT_FALSE(title.loaded());

    options& difficulty = app.form<options>();
    QWidget* window = desktop.window(difficulty);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(focusShown(window), "Super Psycho");
    auto* super = widgetWithText<MarkedOption>(window, "Super Psycho");
    ASSERT_NE(super, nullptr);
    const QImage marked = super->grab().toImage();

    press(desktop, difficulty, Qt::Key_Tab);
    EXPECT_EQ(focusShown(window), "McStud");
    EXPECT_NE(super->grab().toImage(), marked) << "the mark is drawn, and goes with the focus";
    EXPECT_EQ(selected(difficulty), "") << "the focus alone chooses nothing";
    press(desktop, difficulty, Qt::Key_Space);
    EXPECT_EQ(selected(difficulty), "McStud");
    press(desktop, difficulty, Qt::Key_Return);

    Mygame& game = app.form<Mygame>();
    ASSERT_TRUE(game.visible());
    EXPECT_FALSE(difficulty.loaded());
    EXPECT_EQ(game.maxhealth, 10);

    // Nothing in the play window takes the focus: its keys are the hero's.
    ASSERT_NE(desktop.window(game), nullptr);
    EXPECT_EQ(desktop.window(game)->focusWidget(), desktop.clientArea(game));
    EXPECT_EQ(game.focus(), nullptr);
    const int top = game.hero.Top;
    press(desktop, game, Qt::Key_Up);
    EXPECT_EQ(game.hero.Top, top - 120);
    press(desktop, game, Qt::Key_Space);
    EXPECT_TRUE(game.anim.enabled()) << "Space swings the sword";
}

// One key and what the window shows after it.
struct Step {
    Qt::Key key;  // Qt::Key_unknown: type `typed` instead
    Qt::KeyboardModifiers modifiers;
    const char* typed;
    QString focus;         // as focusShown() gives it
    std::string selected;  // the selected option's caption
    std::string text;      // the window's text box, as the form holds it
};
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kNone = Qt::NoModifier;

struct Walk {
    const char* window;
    std::function<platform::Form&(platform::App&)> open;
    std::vector<Step> steps;  // the first one is the window as it opens (no key)
};

// The conversation with a character of the first room, opened the way the
// play window's key handler opens it.
platform::Form& talk(platform::App& app) {
    Mygame& game = app.ensureLoaded<Mygame>();
    game.datatransfer.Caption = "level3";
    app.show<Mygame>();
    Form2& form = app.ensureLoaded<Form2>();
    form.Label2.Caption = "innk";
    form.datatransfer2.Caption = "4";
    form.datatransfer3.Caption = "level3";
    app.folder().writeLines("invlist.dat", std::vector<std::string>(10));
    return app.show<Form2>();
}

// Controls made in another order than their tab indices, and two that
// cannot take the focus.
class Shuffled final : public platform::Form {
public:
    explicit Shuffled(platform::App& app) : Form(app, "Shuffled") {}

    platform::CommandButton last{*this}, off{*this}, hidden{*this};
    platform::TextBox box{*this};
    platform::OptionButton first{*this};

private:
    void design() override {
        ClientWidth = 200 * 15;
        ClientHeight = 100 * 15;
        last.Caption = "Last";
        last.TabIndex = 2;
        place(last, 15, 15, 900, 300);
        off.Caption = "Off";
        off.Enabled = false;
        place(off, 15, 450, 900, 300);
        hidden.Visible = false;
        box.TabIndex = 1;
        place(box, 1200, 15, 900, 300);
        first.Caption = "First";
        place(first, 1200, 450, 900, 300);
    }
};

std::string textOf(const platform::Form& form) {
    for (platform::Control* c : form.controls())
        if (c->kind() == platform::ControlKind::TextBox)
            return static_cast<platform::TextBox*>(c)->Text;
    return "";
}

TEST(DesktopFocus, KeysInTheGamesWindows) {
    const std::vector<Walk> walks = {
        {"tab indices, not the order made",
         [](platform::App& app) -> platform::Form& { return app.show<Shuffled>(); },
         {
             {Qt::Key_unknown, kNone, "", "First", "", ""},
             {Qt::Key_Tab, kNone, "", "text", "", ""},
             {Qt::Key_Tab, kNone, "", "Last", "", ""},
             {Qt::Key_Tab, kNone, "", "First", "", ""},
             {Qt::Key_Down, kNone, "", "First", "First", ""},  // the only option
             {Qt::Key_Backtab, kShift, "", "Last", "First", ""},
             {Qt::Key_Backtab, kShift, "", "text", "First", ""},
         }},
        {"title",
         [](platform::App& app) -> platform::Form& { return app.show<titleform>(); },
         {
             {Qt::Key_unknown, kNone, "", "VIEW &INTRO", "", ""},
             {Qt::Key_Tab, kNone, "", "&LOAD GAME", "", ""},
             {Qt::Key_Tab, kNone, "", "&NEW GAME", "", ""},
             {Qt::Key_Tab, kNone, "", "&QUIT", "", ""},
             {Qt::Key_Tab, kNone, "", "VIEW &INTRO", "", ""},  // past the hidden button
             {Qt::Key_Backtab, kShift, "", "&QUIT", "", ""},
             {Qt::Key_Backtab, kShift, "", "&NEW GAME", "", ""},
             {Qt::Key_Down, kNone, "", "&NEW GAME", "", ""},  // arrows are for options
         }},
        {"difficulty",
         [](platform::App& app) -> platform::Form& { return app.show<options>(); },
         {
             {Qt::Key_unknown, kNone, "", "Super Psycho", "", ""},
             {Qt::Key_Backtab, kShift, "", "DO IT UP!", "", ""},  // the label is no stop
             {Qt::Key_Backtab, kShift, "", "Total Wuss", "", ""},
             {Qt::Key_Down, kNone, "", "Super Psycho", "Super Psycho", ""},
             {Qt::Key_Up, kNone, "", "Total Wuss", "Total Wuss", ""},
             {Qt::Key_Left, kNone, "", "Hero Number Zero", "Hero Number Zero", ""},
             {Qt::Key_Right, kNone, "", "Total Wuss", "Total Wuss", ""},
             {Qt::Key_Backtab, kShift, "", "Hero Number Zero", "Total Wuss", ""},
             {Qt::Key_Space, kNone, "", "Hero Number Zero", "Hero Number Zero", ""},
             {Qt::Key_Tab, kNone, "", "Total Wuss", "Hero Number Zero", ""},
             {Qt::Key_Tab, kNone, "", "DO IT UP!", "Hero Number Zero", ""},
             {Qt::Key_Up, kNone, "", "DO IT UP!", "Hero Number Zero", ""},
         }},
        {"conversation",
         talk,
         {
             {Qt::Key_unknown, kNone, "", "text", "", ""},
             {Qt::Key_unknown, kNone, "w s", "text", "", "w s"},  // Space is typed too
             {Qt::Key_Return, kNone, "", "text", "", ""},         // the Enter button emptied it
             {Qt::Key_Tab, kNone, "", "Enter", "", ""},
             {Qt::Key_Tab, kNone, "", "Bye", "", ""},
             {Qt::Key_Tab, kNone, "", "text", "", ""},
             {Qt::Key_Backtab, kShift, "", "Bye", "", ""},
             {Qt::Key_Tab, kNone, "", "text", "", ""},
             {Qt::Key_unknown, kNone, "inn", "text", "", "inn"},
         }},
        {"load",
         [](platform::App& app) -> platform::Form& {
             app.ensureLoaded<fileform>().datatransfer.Caption = "load";
             return app.show<fileform>();
         },
         {
             {Qt::Key_unknown, kNone, "", "text", "", "EMPTY"},
             {Qt::Key_unknown, kNone, " 1", "text", "", " 1"},  // typed over the selected text
             {Qt::Key_Tab, kNone, "", "Load", "", " 1"},
             {Qt::Key_Tab, kNone, "", "NEXT", "", " 1"},
             {Qt::Key_Space, kNone, "", "NEXT", "", "EMPTY"},  // slot 2
             {Qt::Key_Tab, kNone, "", "PREVIOUS", "", "EMPTY"},
             {Qt::Key_Tab, kNone, "", "text", "", "EMPTY"},
             {Qt::Key_Backtab, kShift, "", "PREVIOUS", "", "EMPTY"},
         }},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.window);
        SampleGame folder;
        Desktop desktop(folder.root(), folder.root() / "res");
        platform::Form* form = nullptr;
        desktop.start([&](platform::App& app) { form = &walk.open(app); });
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitUntil([&] { return desktop.window(*form) != nullptr; }));
        for (size_t i = 0; i < walk.steps.size(); ++i) {
            const Step& s = walk.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (s.key != Qt::Key_unknown) press(desktop, *form, s.key, s.modifiers);
            if (*s.typed) QTest::keyClicks(desktop.window(*form)->focusWidget(), s.typed);
            ASSERT_TRUE(form->visible());
            EXPECT_EQ(focusShown(desktop.window(*form)), s.focus);
            EXPECT_EQ(selected(*form), s.selected);
            EXPECT_EQ(textOf(*form), s.text);
        }
    }
}

// The focus mark inverts every pixel it covers, so that it shows on a grey
// button as on the difficulty window's red.
TEST(DesktopFocus, TheMarkInvertsWhatLiesBeneath) {
    struct Case {
        const char* window;
        std::function<platform::Form&(platform::App&)> open;
    };
    const std::vector<Case> cases = {
        {"title: a button",
         [](platform::App& app) -> platform::Form& { return app.show<titleform>(); }},
        {"difficulty: an option on red",
         [](platform::App& app) -> platform::Form& { return app.show<options>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        SampleGame folder;
        Desktop desktop(folder.root(), folder.root() / "res");
        platform::Form* form = nullptr;
        desktop.start([&](platform::App& app) { form = &c.open(app); });
        ASSERT_TRUE(waitUntil([&] { return desktop.window(*form) != nullptr; }));
        QWidget* window = desktop.window(*form);
        QWidget* marked = nullptr;
        std::function<void(bool)> mark;
        for (auto* b : window->findChildren<MarkedButton*>()) {
            if (!b->marked()) continue;
            marked = b;
            mark = [b](bool on) { b->setMarked(on); };
        }
        for (auto* r : window->findChildren<MarkedOption*>()) {
            if (!r->marked()) continue;
            marked = r;
            mark = [r](bool on) { r->setMarked(on); };
        }
        ASSERT_NE(marked, nullptr);

        const QImage with = marked->grab().toImage().convertToFormat(QImage::Format_RGB32);
        mark(false);
        const QImage without = marked->grab().toImage().convertToFormat(QImage::Format_RGB32);
        mark(true);
        ASSERT_EQ(with.size(), without.size());
        int dots = 0, inverted = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y)) continue;
                ++dots;
                inverted += with.pixel(x, y) == (without.pixel(x, y) ^ 0x00FFFFFFu);
            }
        EXPECT_GT(dots, 40) << "a dotted frame round the caption";
        EXPECT_EQ(inverted, dots);
    }
}

}  // namespace
