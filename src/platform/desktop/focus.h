#pragma once
// Keyboard focus in a window: the order in which its controls take the focus
// (their tab indices), and the buttons that show which one has it.
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/form.h"

class QPaintEvent;

namespace platform::desktop {

// A command button, option button or text box that is visible and enabled.
bool takesFocus(const Control& c);

// The control that takes the focus when the window opens: the lowest tab
// index (the first made of equal ones); nullptr when none can.
Control* firstStop(const Form& form);

// The control after (or before) `from` in tab order, round the end.
Control* nextStop(const Form& form, const Control* from, bool forward);

// The option button after (or before) `from` in tab order, round the end:
// the arrow keys move within the window's one option group.
OptionButton* nextOption(const Form& form, const Control* from, bool forward);

// A dotted rectangle that inverts what lies beneath it, so that it shows on
// any background.
void drawFocusMark(QWidget& widget, const QRect& around);

// A text box (a QLineEdit or QPlainTextEdit) that has taken the focus from
// the keyboard: its whole text selected, so that typing replaces it, with
// its start in view.
void selectWhole(QWidget& box);

// A text the game has put into a text box: the cursor at its start, the
// start in view, nothing selected.
void showFromStart(QWidget& box);

// A native button that draws a dotted rectangle inside it while it has the
// keyboard focus.
template <class Base, QStyle::SubElement FocusRect>
class Marked final : public Base {
public:
    explicit Marked(QWidget* parent) : Base(parent) {}

    bool marked() const { return marked_; }
    void setMarked(bool on) {
        if (marked_ == on) return;
        marked_ = on;
        this->update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        Base::paintEvent(e);
        if (!marked_) return;
        QStyleOptionButton option;
        this->initStyleOption(&option);
        drawFocusMark(*this, this->style()->subElementRect(FocusRect, &option, this));
    }

private:
    bool marked_ = false;
};

using MarkedButton = Marked<QPushButton, QStyle::SE_PushButtonFocusRect>;
using MarkedOption = Marked<QRadioButton, QStyle::SE_RadioButtonFocusRect>;

}  // namespace platform::desktop
