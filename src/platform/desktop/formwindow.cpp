#include "platform/desktop/formwindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/desktop/focus.h"
#include "platform/desktop/imagecache.h"
#include "platform/desktop/keymap.h"
#include "platform/desktop/qtconvert.h"
#include "platform/keys.h"

namespace platform::desktop {

namespace {

void setGeometryOf(QWidget* w, const Rect& r) {
    const QRect g = pixels(r);
    if (w->geometry() != g) w->setGeometry(g);
}

void setFontOf(QWidget* w, const Font& f) {
    const QFont font = toQFont(f);
    if (w->font() != font) w->setFont(font);
}

void setColorsOf(QWidget* w, QPalette::ColorRole backRole, Color back, QPalette::ColorRole foreRole,
                 Color fore) {
    QPalette pal = w->palette();
    const QColor b = toQColor(back), f = toQColor(fore);
    if (pal.color(backRole) == b && pal.color(foreRole) == f) return;
    pal.setColor(backRole, b);
    pal.setColor(foreRole, f);
    w->setPalette(pal);
}

// A button's caption in the font that fits its width: a stand-in font that is
// wider than the one the window was made with shrinks until the caption fits.
void fitFontOf(QAbstractButton* b, const Font& f) {
    QFont font = toQFont(f);
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    const int room = b->width() - 8;
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (b->font() != font) b->setFont(font);
}

void setTextOf(QAbstractButton* b, const std::string& caption) {
    const QString text = toQString(caption);
    if (b->text() != text) b->setText(text);
}

// The control still exists (widgets outlive the controls they show until the next sync).
bool contains(const Form& form, const Control* c) {
    const auto& controls = form.controls();
    return std::find(controls.begin(), controls.end(), c) != controls.end();
}

bool isNativeKind(ControlKind k) {
    return k == ControlKind::CommandButton || k == ControlKind::TextBox ||
           k == ControlKind::OptionButton;
}

}  // namespace

// ---- the client area: painted from the form, takes the keys

class FormWindow::Client final : public QWidget {
public:
    explicit Client(FormWindow& window) : QWidget(&window), window_(window) {
        setObjectName("client");
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);  // a click on it leaves the focus where it is
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            // Before Qt's own handling, which would take Tab for moving the focus.
            auto* key = static_cast<QKeyEvent*>(e);
            window_.keyPressed(key->key(), key->modifiers());
            return true;
        }
        return QWidget::event(e);
    }

    // Only the region asked for: what changed since the last paint, or what
    // the window system lost.
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        // Pictures stay sharp-edged when the desktop scales the window.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        window_.scene_.paint(p, window_.host_.images(), e->region(), devicePixelRatioF());
    }

private:
    FormWindow& window_;
};

// ---- the window

FormWindow::FormWindow(WindowHost& host, Form& form) : QWidget(nullptr), host_(host), form_(form) {
    setObjectName(QString::fromStdString(form.name()));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new Client(*this);
    layout_->addWidget(client_);
    options_ = new QButtonGroup(this);
    options_->setExclusive(true);
}

FormWindow::~FormWindow() = default;

QWidget* FormWindow::clientArea() const {
    return client_;
}

bool FormWindow::owns(const Control* c) const {
    return contains(form_, c);
}

void FormWindow::sync() {
    applying_ = true;
    if (form_.Caption != caption_) {
        caption_ = form_.Caption;
        setWindowTitle(QString::fromStdString(caption_));
    }
    if (form_.Icon() != icon_) {
        icon_ = form_.Icon();
        const QImage* image = icon_ ? host_.images().get(*icon_) : nullptr;
        setWindowIcon(image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
    }
    const QSize size(std::max(1, form_.ClientWidth / kTwipsPerPixel),
                     std::max(1, form_.ClientHeight / kTwipsPerPixel));
    if (client_->size() != size || client_->minimumSize() != size) client_->setFixedSize(size);

    if (form_.controlsVersion() == controlsVersion_) {
        // Every control shown still exists; a text box that changed kind is
        // made again as the other kind.
        for (auto& [c, n] : natives_)
            if (n.kind == ControlKind::TextBox &&
                static_cast<TextBox*>(c)->MultiLine != n.multiLine)
                controlsVersion_ = ~uint64_t(0);
    }
    if (form_.controlsVersion() != controlsVersion_) {
        controlsVersion_ = form_.controlsVersion();
        syncControls();
    }
    for (auto& [c, n] : natives_) syncNative(c, n);
    syncMenus();
    syncFocus();
    // Repainted: only what looks different, and nothing when nothing does.
    const QRegion changed = scene_.capture(form_);
    if (!changed.isEmpty()) client_->update(changed);
    applying_ = false;
}

void FormWindow::syncControls() {
    // Widgets of controls that are gone go; a control made at the address of
    // one that is gone gets a fresh widget when its kind differs.
    for (auto it = natives_.begin(); it != natives_.end();) {
        Control* c = it->first;
        const bool keep = owns(c) && c->kind() == it->second.kind &&
                          (c->kind() != ControlKind::TextBox ||
                           static_cast<TextBox*>(c)->MultiLine == it->second.multiLine);
        if (keep) {
            ++it;
            continue;
        }
        if (QWidget* w = it->second.widget) {
            if (auto* b = qobject_cast<QAbstractButton*>(w)) options_->removeButton(b);
            w->hide();
            w->deleteLater();
        }
        it = natives_.erase(it);
    }
    for (Control* c : form_.controls())
        if (isNativeKind(c->kind()) && !natives_.count(c)) makeNative(c);

    // Menus: made and dropped here, laid out again when their order changed.
    std::vector<std::pair<Control*, Control*>> layout;
    for (Control* c : form_.controls()) {
        if (c->kind() == ControlKind::Menu) layout.emplace_back(c, nullptr);
        if (c->kind() == ControlKind::MenuItem)
            layout.emplace_back(c, &static_cast<MenuItem*>(c)->parent());
    }
    if (layout == menuLayout_) return;
    menuLayout_ = layout;
    syncedMenus_.clear();
    syncedItems_.clear();
    auto gone = [&](Control* c) {
        return std::none_of(layout.begin(), layout.end(), [c](auto& e) { return e.first == c; });
    };
    for (auto it = menus_.begin(); it != menus_.end();) {
        if (!gone(it->first) && it->first->kind() == ControlKind::Menu) {
            ++it;
            continue;
        }
        if (it->second) it->second->deleteLater();
        it = menus_.erase(it);
    }
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (!gone(it->first) && it->first->kind() == ControlKind::MenuItem) {
            ++it;
            continue;
        }
        if (it->second) it->second->deleteLater();
        it = actions_.erase(it);
    }
    if (!layout.empty() && !menuBar_) {
        menuBar_ = new QMenuBar(this);
        layout_->setMenuBar(menuBar_);
    }
    if (!menuBar_) return;
    menuBar_->clear();
    for (auto& [c, parent] : layout) {
        if (parent) continue;
        QPointer<QMenu>& menu = menus_[c];
        if (!menu) menu = new QMenu(this);
        menu->clear();
        menuBar_->addMenu(menu);
        for (auto& [item, itemParent] : layout) {
            if (itemParent != c) continue;
            QPointer<QAction>& action = actions_[item];
            if (!action) {
                action = new QAction(this);
                // No key of its own: Ctrl+letter reaches the game, which runs
                // the item (the menu only shows the shortcut).
                connect(action, &QAction::triggered, this, [this, item = item] {
                    // Qt has flipped the check mark itself: the form says again
                    // what it shows, whatever the item's handler does.
                    syncedItems_.erase(item);
                    if (owns(item)) host_.app().click(*static_cast<MenuItem*>(item));
                });
            }
            menu->addAction(action);
        }
    }
}

void FormWindow::makeNative(Control* c) {
    Native n;
    n.kind = c->kind();
    switch (c->kind()) {
        case ControlKind::CommandButton: {
            // Keys go to the window, which moves the focus itself; a click
            // leaves the focus where it is.
            auto* b = new MarkedButton(client_);
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, c] {
                if (owns(c)) host_.app().click(*static_cast<CommandButton*>(c));
            });
            n.widget = b;
            break;
        }
        case ControlKind::OptionButton: {
            auto* r = new MarkedOption(client_);
            r->setFocusPolicy(Qt::NoFocus);
            r->setAutoFillBackground(true);
            r->setBackgroundRole(QPalette::Window);  // buttons fill with the Button role otherwise
            options_->addButton(r);
            connect(r, &QRadioButton::clicked, this, [this, c] {
                if (owns(c)) host_.app().click(*static_cast<OptionButton*>(c));
            });
            n.widget = r;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = static_cast<TextBox*>(c);
            n.multiLine = box->MultiLine;
            if (box->MultiLine) {
                auto* e = new QPlainTextEdit(client_);
                connect(e, &QPlainTextEdit::textChanged, this, [this, box, e] {
                    if (applying_ || !owns(box)) return;
                    QString text = e->toPlainText();
                    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
                    host_.app().textEdited(*box, text.toStdString());
                });
                n.widget = e;
            } else {
                auto* e = new QLineEdit(client_);
                connect(e, &QLineEdit::textEdited, this, [this, box](const QString& text) {
                    if (owns(box)) host_.app().textEdited(*box, text.toStdString());
                });
                n.widget = e;
            }
            n.widget->setFocusPolicy(Qt::ClickFocus);
            n.widget->installEventFilter(this);
            break;
        }
        default:
            return;
    }
    natives_.emplace(c, n);
}

void FormWindow::syncNative(Control* c, Native& n) {
    QWidget* w = n.widget;
    if (!w) return;
    switch (n.kind) {
        case ControlKind::CommandButton: {
            auto& m = *static_cast<CommandButton*>(c);
            if (n.synced && n.button == m) break;  // fitting the font is not free
            n.button = m;
            n.synced = true;
            auto* b = static_cast<QPushButton*>(w);
            setTextOf(b, m.Caption);
            setGeometryOf(b, m);
            fitFontOf(b, m.font);
            if (b->isDefault() != m.Default) b->setDefault(m.Default);
            b->setEnabled(m.Enabled);
            b->setVisible(m.Visible);
            break;
        }
        case ControlKind::OptionButton: {
            auto& m = *static_cast<OptionButton*>(c);
            auto* r = static_cast<QRadioButton*>(w);
            setTextOf(r, m.Caption);
            setGeometryOf(r, m);
            setFontOf(r, m.font);
            setColorsOf(r, QPalette::Window, m.BackColor, QPalette::WindowText, m.ForeColor);
            if (r->isChecked() != m.Value()) {
                // The group would keep one button on; the form says which.
                options_->setExclusive(false);
                r->setChecked(m.Value());
                options_->setExclusive(true);
            }
            r->setEnabled(m.Enabled);
            r->setVisible(m.Visible);
            break;
        }
        case ControlKind::TextBox: {
            auto& m = *static_cast<TextBox*>(c);
            const QString text = toQString(m.Text);
            // The player's typing is in the form already: a text that differs
            // is one the game put there, shown from its start.
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                if (line->text() != text) {
                    line->setText(text);
                    showFromStart(*line);
                }
            } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
                if (edit->toPlainText() != text) {
                    edit->setPlainText(text);
                    showFromStart(*edit);
                }
            }
            setGeometryOf(w, m);
            setFontOf(w, m.font);
            setColorsOf(w, QPalette::Base, m.BackColor, QPalette::Text, m.ForeColor);
            w->setEnabled(m.Enabled);
            w->setVisible(m.Visible);
            break;
        }
        default:
            break;
    }
}

void FormWindow::syncMenus() {
    for (auto& [c, menu] : menus_) {
        if (!menu) continue;
        auto& m = *static_cast<Menu*>(c);
        auto [synced, fresh] = syncedMenus_.try_emplace(c, m);
        if (!fresh && synced->second == m) continue;
        synced->second = m;
        QAction* a = menu->menuAction();
        const QString title = QString::fromStdString(m.Caption);
        if (menu->title() != title) menu->setTitle(title);
        a->setVisible(m.Visible);
        a->setEnabled(m.Enabled);
    }
    for (auto& [c, action] : actions_) {
        if (!action) continue;
        auto& m = *static_cast<MenuItem*>(c);
        auto [synced, fresh] = syncedItems_.try_emplace(c, m);
        if (!fresh && synced->second == m) continue;
        synced->second = m;
        QString text = QString::fromStdString(m.Caption);
        if (m.Shortcut) text += QStringLiteral("\tCtrl+") + QChar(m.Shortcut);
        if (action->text() != text) action->setText(text);
        action->setCheckable(m.Checked);
        action->setChecked(m.Checked);
        action->setVisible(m.Visible);
        action->setEnabled(m.Enabled);
    }
}

void FormWindow::syncFocus() {
    // A window whose controls can take the focus always has one of them
    // focused: the first in tab order when it opens, or when the focused one
    // was hidden, disabled or destroyed. Only controls with a native widget
    // take the focus: a window without any (the play window) has nothing to
    // look for on every sync.
    Control* focus = form_.focus();
    if (focus && !takesFocus(*focus)) focus = nullptr;
    if (!focus && !natives_.empty()) focus = firstStop(form_);
    if (focus != form_.focus()) form_.setFocus(focus);
    QWidget* want = client_;
    for (auto& [c, n] : natives_) {
        if (!n.widget) continue;
        const bool has = c == focus;
        if (auto* b = dynamic_cast<MarkedButton*>(n.widget.data())) b->setMarked(has);
        if (auto* r = dynamic_cast<MarkedOption*>(n.widget.data())) r->setMarked(has);
        if (has && n.kind == ControlKind::TextBox) want = n.widget;
    }
    if (focusWidget() == want) return;
    want->setFocus(Qt::OtherFocusReason);
    // A text box reached from the keyboard (its window opening, Tab) has its
    // whole text selected; a click has given it the Qt focus already and
    // leaves the cursor where it landed.
    if (want != client_) selectWhole(*want);
}

void FormWindow::moveFocus(Control* to) {
    if (!to) return;
    host_.app().dispatch([&form = form_, to] {
        if (form.visible() && form.owns(to) && takesFocus(*to)) form.setFocus(to);
    });
}

// The keys the focused control takes; true when the key was taken. A window
// without a focused control leaves every key to the game.
bool FormWindow::focusKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    Control* focus = form_.focus();
    if (!focus || !owns(focus)) return false;
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) {
        const bool back = qtKey == Qt::Key_Backtab || modifiers.testFlag(Qt::ShiftModifier);
        moveFocus(nextStop(form_, focus, !back));
        return true;
    }
    App& app = host_.app();
    if (focus->kind() == ControlKind::CommandButton) {
        // Space and Enter press the focused button (Enter presses the
        // default button only while no other button has the focus).
        const bool press =
            qtKey == Qt::Key_Space || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
        if (press) app.click(*static_cast<CommandButton*>(focus));
        return press;
    }
    if (focus->kind() != ControlKind::OptionButton) return false;
    switch (qtKey) {
        case Qt::Key_Space:
            app.click(*static_cast<OptionButton*>(focus));
            return true;
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right: {
            // The next option of the group takes the focus and is selected.
            const bool forward = qtKey == Qt::Key_Down || qtKey == Qt::Key_Right;
            if (OptionButton* next = nextOption(form_, focus, forward)) {
                moveFocus(next);
                app.click(*next);
            }
            return true;
        }
        default:
            return false;
    }
}

bool FormWindow::hasShortcut(int key) const {
    if (key < vk::KeyA || key > vk::KeyA + 25) return false;
    return std::any_of(form_.controls().begin(), form_.controls().end(), [key](Control* c) {
        return c->kind() == ControlKind::MenuItem && static_cast<MenuItem*>(c)->Shortcut == key;
    });
}

bool FormWindow::hasDefaultButton() const {
    return std::any_of(form_.controls().begin(), form_.controls().end(), [](Control* c) {
        if (c->kind() != ControlKind::CommandButton) return false;
        auto* b = static_cast<CommandButton*>(c);
        return b->Default && b->Visible && b->Enabled;
    });
}

void FormWindow::keyPressed(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (focusKey(qtKey, modifiers)) return;
    const int code = virtualKey(qtKey, modifiers);
    if (code != 0) host_.app().keyDown(form_, code, shiftState(modifiers));
}

bool FormWindow::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress: {
            // Keys that reach the window itself: nothing in it has the focus.
            auto* key = static_cast<QKeyEvent*>(e);
            keyPressed(key->key(), key->modifiers());
            return true;
        }
        case QEvent::WindowActivate:
            host_.windowActivated(*this);
            break;
        case QEvent::WindowDeactivate:
            host_.windowDeactivated(*this);
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    // Only the text boxes are watched.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Tab leaves the text box for the next control.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && focusKey(key->key(), key->modifiers())) return true;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool multiLine = qobject_cast<QPlainTextEdit*>(watched) != nullptr;
        const bool menuKey = key->modifiers().testFlag(Qt::ControlModifier) &&
                             hasShortcut(virtualKey(key->key(), key->modifiers()));
        // The text box keeps what is typed into it; Enter presses the default
        // button and Ctrl+letter runs a menu item.
        if ((enter && (!multiLine || hasDefaultButton())) || menuKey) {
            keyPressed(key->key(), key->modifiers());
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && !applying_ &&
               static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
        // The player clicked into a text box: it takes the keys from now on.
        for (auto& [c, n] : natives_) {
            if (n.widget != watched || n.kind != ControlKind::TextBox) continue;
            auto* box = static_cast<TextBox*>(c);
            if (form_.focus() != box)
                host_.app().dispatch([&form = form_, box] {
                    if (contains(form, box)) box->setFocus();
                });
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The close box asks; the game decides whether the window goes.
    e->ignore();
    host_.app().closeRequested(form_);
}

}  // namespace platform::desktop
