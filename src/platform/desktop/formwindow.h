#pragma once
// One window of the game on the screen: a fixed-size top-level widget that
// mirrors a Form. The form is the truth; sync() brings the widget in line
// with it after every event. Images and labels are painted from the form
// each time the window is drawn; buttons, text boxes, option buttons and
// menus are native widgets made and destroyed as the form's controls are.
//
// The keyboard focus is the form's (Form::focus()): the window gives it to
// the control with the lowest tab index when nothing holds it, moves it with
// Tab and Shift+Tab, and lets the focused button or option button take Space,
// Enter and the arrow keys. Only a focused text box has the Qt focus; every
// other key reaches the client area, and a focused button shows a mark. A
// text box reached from the keyboard has its whole text selected; a text the
// game puts into a text box shows from its start.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/scene.h"
#include "platform/form.h"

class QAction;
class QButtonGroup;
class QMenu;
class QMenuBar;
class QVBoxLayout;

namespace platform::desktop {

class FormWindow;
class ImageCache;

// What a window needs from the backend that owns it.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual App& app() = 0;
    virtual ImageCache& images() = 0;
    virtual void windowActivated(FormWindow& window) = 0;
    virtual void windowDeactivated(FormWindow& window) = 0;
};

class FormWindow final : public QWidget {
public:
    FormWindow(WindowHost& host, Form& form);
    ~FormWindow() override;

    Form& form() const { return form_; }
    QWidget* clientArea() const;

    // Brings the widgets in line with the form and schedules a repaint.
    void sync();

    // A key pressed in this window, delivered to the game.
    void keyPressed(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    class Client;
    struct Native {
        ControlKind kind = ControlKind::CommandButton;
        bool multiLine = false;
        QPointer<QWidget> widget;
        bool synced = false;
        ButtonProps button;  // a button as last synced
    };

    bool owns(const Control* c) const;
    void syncControls();
    void syncMenus();
    void makeNative(Control* c);
    void syncNative(Control* c, Native& n);
    void syncFocus();
    bool focusKey(int qtKey, Qt::KeyboardModifiers modifiers);
    void moveFocus(Control* to);
    bool hasShortcut(int key) const;
    bool hasDefaultButton() const;

    WindowHost& host_;
    Form& form_;
    QVBoxLayout* layout_;
    Client* client_;
    QMenuBar* menuBar_ = nullptr;
    QButtonGroup* options_;
    std::map<Control*, Native> natives_;
    std::map<Control*, QPointer<QMenu>> menus_;
    std::map<Control*, QPointer<QAction>> actions_;
    std::vector<std::pair<Control*, Control*>> menuLayout_;  // (menu or item, its menu)
    std::map<Control*, MenuProps> syncedMenus_;              // as last synced
    std::map<Control*, MenuItemProps> syncedItems_;
    std::string caption_;
    Scene scene_;
    uint64_t controlsVersion_ = ~uint64_t(0);
    PicturePtr icon_;
    bool applying_ = false;  // widget changes made by sync(), not by the player
};

}  // namespace platform::desktop
