// Input on the desktop: clicks, keys as virtual-key codes, text boxes, the
// close box and the player switching between the game's windows.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/desktop/desktop.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "tests/desktop/desktop_support.h"

namespace platform::desktop {
namespace {

using korvath_test::TempGameFolder;
using korvath_test::waitUntil;

// Two command buttons, one disabled from the start, and two option buttons. Every handler only
// bumps a public counter that the test reads.
class Panel final : public Form {
public:
    explicit Panel(App& app) : Form(app, "Panel") {}

    CommandButton go{*this}, off{*this};
    OptionButton Option1{*this}, Option2{*this};
    int goClicks = 0, offClicks = 0, optionClicks = 0;

private:
    void design() override {
        Caption = "Panel";
        // Sizes and positions are in twips, 15 per pixel, so this client area is 200 by 100
        // pixels.
        ClientWidth = 200 * 15;
        ClientHeight = 100 * 15;
        // The ampersand stays in the Qt button's text, which is why the test looks the button up
        // as "&Go".
        go.Caption = "&Go";
        go.Left = 10 * 15;
        go.Top = 20 * 15;
        go.Width = 60 * 15;
        go.Height = 25 * 15;
        go.Click = [this] { ++goClicks; };
        off.Caption = "Off";
        off.Left = 100 * 15;
        off.Top = 20 * 15;
        off.Width = 60 * 15;
        off.Height = 25 * 15;
        // Disabled from design, so a click on its widget must never reach this handler and
        // offClicks stays 0.
        off.Enabled = false;
        off.Click = [this] { ++offClicks; };
        Option1.Caption = "Super";
        Option1.Left = 10 * 15;
        Option1.Top = 60 * 15;
        Option1.Width = 80 * 15;
        Option1.Height = 15 * 15;
        // Both option buttons share one counter, so each click on either adds one.
        Option1.Click = [this] { ++optionClicks; };
        Option2.Caption = "Wuss";
        Option2.Left = 100 * 15;
        Option2.Top = 60 * 15;
        Option2.Width = 80 * 15;
        Option2.Height = 15 * 15;
        Option2.Click = [this] { ++optionClicks; };
    }
};

// A window like the play window: nothing in it takes the focus, so every key
// reaches its Form_KeyDown.
class Pad final : public Form {
public:
    explicit Pad(App& app) : Form(app, "Pad") {}

    // Each Form_KeyDown call appends its key code and shift state, in arrival order.
    std::vector<std::pair<int, int>> keys;

private:
    void design() override {
        Caption = "Pad";
        ClientWidth = 200 * 15;
        ClientHeight = 100 * 15;
    }
    void Form_KeyDown(int KeyCode, int Shift) override { keys.emplace_back(KeyCode, Shift); }
};

// Returns the first QPushButton under the window whose text matches exactly, or null.
QPushButton* buttonNamed(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST(DesktopInput, ClickRunsTheButtonsHandler) {
    TempGameFolder folder;
    Desktop desktop(folder.root());
    desktop.start([](App& app) { app.show<Panel>(); });
    Panel& panel = desktop.app().form<Panel>();
    QWidget* window = desktop.window(panel);
    ASSERT_NE(window, nullptr);

    QPushButton* go = buttonNamed(window, "&Go");
    ASSERT_NE(go, nullptr);
    // The twip rectangle divided by 15: left 150 becomes 10, width 900 becomes 60.
    EXPECT_EQ(go->geometry(), QRect(10, 20, 60, 25));
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(panel.goClicks, 1);

    QPushButton* off = buttonNamed(window, "Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->isEnabled());
    QTest::mouseClick(off, Qt::LeftButton);
    EXPECT_EQ(panel.offClicks, 0);

    // A handler that hides the button: the widget follows.
    desktop.app().dispatch([&] { panel.go.Visible = false; });
    // The dispatch has returned, and the widget already shows the new Visible value.
    EXPECT_TRUE(go->isHidden());

    // Option buttons: one group per window, the form says which one is on.
    auto radios = window->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    // The order of findChildren is not relied on; the two radios are told apart by their text.
    QRadioButton* super = radios[0]->text() == "Super" ? radios[0] : radios[1];
    QRadioButton* wuss = super == radios[0] ? radios[1] : radios[0];
    EXPECT_FALSE(super->isChecked());
    EXPECT_FALSE(wuss->isChecked()) << "none is on when the window opens";
    QTest::mouseClick(super, Qt::LeftButton);
    EXPECT_EQ(panel.optionClicks, 1);
    EXPECT_TRUE(panel.Option1.Value());
    QTest::mouseClick(wuss, Qt::LeftButton);
    EXPECT_FALSE(panel.Option1.Value());
    EXPECT_TRUE(panel.Option2.Value());
    EXPECT_FALSE(super->isChecked());
    EXPECT_TRUE(wuss->isChecked());
    // The form clears the checked button from code, and the widget must follow even though this
    // leaves no button in the group checked.
    desktop.app().dispatch([&] { panel.Option2.setValue(false); });
    EXPECT_FALSE(wuss->isChecked()) << "the group lets the form turn every button off";
}

TEST(DesktopInput, KeysReachForm_KeyDownAsVirtualKeyCodes) {
    TempGameFolder folder;
    Desktop desktop(folder.root());
    desktop.start([](App& app) { app.show<Pad>(); });
    Pad& pad = desktop.app().form<Pad>();
    QWidget* window = desktop.window(pad);
    ASSERT_NE(window, nullptr);
    // Pad holds no control that takes focus, so the focus widget must be the client area itself.
    QWidget* target = window->focusWidget();
    ASSERT_EQ(target, desktop.clientArea(pad)) << "keys go to the window";

    // A case is the Qt key and modifiers sent, then the code and shift value Form_KeyDown must
    // receive.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code, shift;
    };
    // For example, Shift+1 arrives as Key_Exclam yet must report '1' with ShiftMask, keypad 5 maps
    // to Numpad0 + 5, and F12 maps to F1 + 11.
    const std::vector<Case> cases = {
        {Qt::Key_Left, Qt::NoModifier, vk::Left, 0},
        {Qt::Key_Up, Qt::NoModifier, vk::Up, 0},
        {Qt::Key_Right, Qt::NoModifier, vk::Right, 0},
        {Qt::Key_Down, Qt::NoModifier, vk::Down, 0},
        {Qt::Key_PageUp, Qt::NoModifier, vk::Prior, 0},
        {Qt::Key_PageDown, Qt::NoModifier, vk::Next, 0},
        {Qt::Key_End, Qt::NoModifier, vk::End, 0},
        {Qt::Key_Home, Qt::NoModifier, vk::Home, 0},
        {Qt::Key_Space, Qt::NoModifier, vk::Space, 0},
        {Qt::Key_Return, Qt::NoModifier, vk::Return, 0},  // no default button here
        {Qt::Key_Backspace, Qt::NoModifier, vk::Back, 0},
        {Qt::Key_Escape, Qt::NoModifier, vk::Escape, 0},
        {Qt::Key_Tab, Qt::NoModifier, vk::Tab, 0},
        {Qt::Key_1, Qt::NoModifier, '1', 0},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1', vk::ShiftMask},  // Shift+1 is still the 1 key
        {Qt::Key_A, Qt::NoModifier, 'A', 0},
        {Qt::Key_Z, Qt::ShiftModifier, 'Z', vk::ShiftMask},
        {Qt::Key_Q, Qt::ControlModifier, 'Q', vk::CtrlMask},  // no menu item takes it
        {Qt::Key_5, Qt::KeypadModifier, vk::Numpad0 + 5, 0},
        {Qt::Key_Left, Qt::KeypadModifier, vk::Left, 0},  // keypad 4 without Num Lock
        {Qt::Key_Plus, Qt::KeypadModifier, vk::Add, 0},
        {Qt::Key_F1, Qt::NoModifier, vk::F1, 0},
        {Qt::Key_F12, Qt::NoModifier, vk::F1 + 11, 0},
        // A modifier key's own press reports the state after it (Qt turns the bit over).
        {Qt::Key_Shift, Qt::NoModifier, vk::Shift, vk::ShiftMask},
        {Qt::Key_Control, Qt::NoModifier, vk::Control, vk::CtrlMask},
        {Qt::Key_Minus, Qt::NoModifier, vk::Minus, 0},
    };
    for (const Case& c : cases) {
        // Names the key and its modifier bits in any failure message, so a failing row of the
        // table can be identified.
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString() + " modifiers " +
                     std::to_string(int(c.modifiers)));
        // Cleared for each case, so the single press and release must leave exactly one entry.
        pad.keys.clear();
        // The key alone, as the window system delivers it with the modifiers held.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        // The release adds no entry: only a press reaches Form_KeyDown.
        ASSERT_EQ(pad.keys.size(), 1u);
        EXPECT_EQ(pad.keys[0].first, c.code);
        EXPECT_EQ(pad.keys[0].second, c.shift);
    }

    // A key held down: every repeat is another key-down.
    pad.keys.clear();
    // Presses flagged as auto-repeat still count, so one plain press and two repeats with no
    // release give three entries.
    for (bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(target, &press);
    }
    EXPECT_EQ(pad.keys.size(), 3u);
}

// A text box that takes the focus on load and a default OK button that records the box's text and
// empties it. The counters show whether edits and keys reach the form.
class Prompt final : public Form {
public:
    explicit Prompt(App& app) : Form(app, "Prompt") {}

    TextBox Text1{*this};
    CommandButton Command1{*this};
    std::vector<std::string> entered;
    int changes = 0, keyDowns = 0;

private:
    void design() override {
        Caption = "Prompt";
        ClientWidth = 200 * 15;
        ClientHeight = 100 * 15;
        Text1.Left = 10 * 15;
        Text1.Top = 10 * 15;
        Text1.Width = 100 * 15;
        Text1.Height = 20 * 15;
        // Counts each edit of the box's text.
        Text1.Change = [this] { ++changes; };
        Command1.Caption = "OK";
        // As the default button, it is clicked by Return pressed in the text box.
        Command1.Default = true;
        Command1.Left = 10 * 15;
        Command1.Top = 50 * 15;
        Command1.Width = 60 * 15;
        Command1.Height = 25 * 15;
        Command1.Click = [this] {
            // Records the text first, then empties the box; the test then sees the widget cleared
            // too.
            entered.push_back(Text1.Text);
            Text1.Text = "";
        };
    }
    // Gives the text box the focus as the form loads; the test checks that the Qt focus widget is
    // the QLineEdit.
    void Form_Load() override { Text1.setFocus(); }
    // Must stay 0: while the text box has focus, keys do not reach the form.
    void Form_KeyDown(int, int) override { ++keyDowns; }
};

TEST(DesktopInput, TextBoxKeepsItsKeysAndEnterPressesTheDefaultButton) {
    TempGameFolder folder;
    Desktop desktop(folder.root());
    desktop.start([](App& app) { app.show<Prompt>(); });
    Prompt& prompt = desktop.app().form<Prompt>();
    QWidget* window = desktop.window(prompt);
    ASSERT_NE(window, nullptr);
    auto* edit = window->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(window->focusWidget(), edit) << "the form's focus is the text box";

    QTest::keyClicks(edit, "bye");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(prompt.Text1.Text, "by");
    // Typing "b", "y" and "e" is three changes and Backspace a fourth; Left moves only the cursor,
    // so the count is 4 and the text "by".
    EXPECT_EQ(prompt.changes, 4);
    EXPECT_EQ(prompt.keyDowns, 0);

    // Return clicks the default OK button, which records "by" and empties the box; keyDowns is
    // still 0.
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(prompt.entered, std::vector<std::string>{"by"});
    EXPECT_EQ(edit->text(), "") << "the handler emptied the box";
    EXPECT_EQ(prompt.keyDowns, 0);
}

// Two plain windows that count their activations; the name tells them apart.
template <const char* Name>
class Counting final : public Form {
public:
    // Name is both the form's name and its caption. Each array argument makes a distinct type, so
    // app.form<Other> and app.form<Front> are separate forms.
    explicit Counting(App& app) : Form(app, Name) {}
    int activations = 0;

private:
    void design() override {
        Caption = Name;
        ClientWidth = 100 * 15;
        ClientHeight = 100 * 15;
    }
    void Form_Activate() override { ++activations; }
};

// Named character arrays rather than string literals, because a string literal cannot be a
// template argument.
constexpr char kOther[] = "Other";
constexpr char kFront[] = "Front";
constexpr char kBack[] = "Back";
using Other = Counting<kOther>;
using Front = Counting<kFront>;
using Back = Counting<kBack>;

TEST(DesktopInput, PlayerActivatesAnotherWindowAndClosesOne) {
    TempGameFolder folder;
    Desktop desktop(folder.root());
    desktop.start([](App& app) {
        app.show<Other>();
        app.show<Front>();
    });
    App& app = desktop.app();
    Other& other = app.form<Other>();
    Front& front = app.form<Front>();
    ASSERT_NE(desktop.window(other), nullptr);
    ASSERT_NE(desktop.window(front), nullptr);
    // Front was shown last, so the test waits for the window system to make its window the active
    // one.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == desktop.window(front); }));
    EXPECT_EQ(app.activeForm(), &front);
    EXPECT_EQ(front.activations, 1) << "showing it activated it once, not again from Qt";
    EXPECT_EQ(other.activations, 0);

    // The player clicks the window behind.
    desktop.window(other)->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return app.activeForm() == &other; }));
    EXPECT_EQ(other.activations, 1);

    // The close box of the front window: the game unloads it; the other one
    // is active again. Closing the last window ends the run.
    QWidget* frontWindow = desktop.window(front);
    // The close box unloads the form and drops its window, but the run goes on while Other remains
    // open.
    frontWindow->close();
    EXPECT_FALSE(front.loaded());
    EXPECT_EQ(desktop.window(front), nullptr);
    EXPECT_FALSE(app.ended());
    // Other is the last open window, so closing it ends the app.
    desktop.window(other)->close();
    EXPECT_FALSE(other.loaded());
    EXPECT_TRUE(app.ended());
}

// One event shows two windows over the active one: the window system's
// activations of the two, arriving late, are not the player's clicks.
TEST(DesktopInput, TwoWindowsShownAtOnceOverAnotherSettle) {
    TempGameFolder folder;
    Desktop desktop(folder.root());
    desktop.start([](App& app) { app.show<Back>(); });
    App& app = desktop.app();
    ASSERT_TRUE(waitUntil(
        [&] { return QApplication::activeWindow() == desktop.window(app.form<Back>()); }));

    app.dispatch([&] {
        app.show<Other>();
        app.show<Front>();
    });
    Front& front = app.form<Front>();
    Other& other = app.form<Other>();
    // The predicate is never true, so this only waits 300 ms for late activation events to arrive;
    // its result is ignored.
    waitUntil([] { return false; }, 300);
    // After settling, Front, shown last, is active with a single activation, and Other's late
    // activation was not counted.
    EXPECT_EQ(app.activeForm(), &front);
    EXPECT_EQ(QApplication::activeWindow(), desktop.window(front));
    EXPECT_EQ(front.activations, 1);
    EXPECT_EQ(other.activations, 0);

    // The player's clicks on the windows still count, back and forth.
    desktop.window(other)->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return app.activeForm() == &other; }));
    EXPECT_EQ(other.activations, 1);
    desktop.window(front)->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return app.activeForm() == &front; }));
    // Two activations: one from being shown, one from this activation by the player.
    EXPECT_EQ(front.activations, 2);
}

}  // namespace
}  // namespace platform::desktop
