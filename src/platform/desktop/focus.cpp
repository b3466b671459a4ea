/*
 * Works out keyboard focus within a form and prepares the widgets that hold it. The stops helper
 * rebuilds, on every call, the list of visible and enabled command buttons, option buttons and
 * text boxes, sorted by tab index; step walks that list as a ring, and firstStop, nextStop and
 * nextOption are built on the two. The drawing and text helpers act only on the Qt widgets passed
 * to them. Nothing is kept between calls.
 */
#include "platform/desktop/focus.h"

#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <vector>

namespace platform::desktop {

namespace {

// The default of 0 never orders a stop, because stops keeps only the kinds that takesFocus
// accepts.
int tabIndexOf(const Control& c) {
    switch (c.kind()) {
        case ControlKind::CommandButton:
            return static_cast<const CommandButton&>(c).TabIndex;
        case ControlKind::OptionButton:
            return static_cast<const OptionButton&>(c).TabIndex;
        case ControlKind::TextBox:
            return static_cast<const TextBox&>(c).TabIndex;
        default:
            return 0;
    }
}

// The controls that can take the focus now, in tab order.
std::vector<Control*> stops(const Form& form) {
    std::vector<Control*> all;
    // An unloaded form has no stops, so firstStop, nextStop and nextOption all give nullptr for
    // it.
    if (!form.loaded()) return all;
    for (Control* c : form.controls())
        if (takesFocus(*c)) all.push_back(c);
    // The sort is stable, so equal tab indices keep the order of form.controls(), and firstStop
    // gets the first one made.
    std::stable_sort(all.begin(), all.end(), [](const Control* a, const Control* b) {
        return tabIndexOf(*a) < tabIndexOf(*b);
    });
    return all;
}

Control* step(const std::vector<Control*>& ring, const Control* from, bool forward) {
    if (ring.empty()) return nullptr;
    const auto at = std::find(ring.begin(), ring.end(), from);
    // When `from` is not in the ring (nullptr, or a control that can no longer take the focus),
    // stepping starts at an end: forward gives the first stop, backward gives the last.
    if (at == ring.end()) return forward ? ring.front() : ring.back();
    const size_t i = size_t(at - ring.begin()), n = ring.size();
    // Stepping wraps round the ring. With n = 3, forward from i = 2 gives (2+1)%3 = 0, and
    // backward from i = 0 gives (0+3-1)%3 = 2. Adding n before subtracting keeps the size_t from
    // going below zero.
    return ring[forward ? (i + 1) % n : (i + n - 1) % n];
}

}  // namespace

bool takesFocus(const Control& c) {
    switch (c.kind()) {
        case ControlKind::CommandButton: {
            auto& b = static_cast<const CommandButton&>(c);
            return b.Visible && b.Enabled;
        }
        case ControlKind::OptionButton: {
            auto& o = static_cast<const OptionButton&>(c);
            return o.Visible && o.Enabled;
        }
        case ControlKind::TextBox: {
            auto& t = static_cast<const TextBox&>(c);
            return t.Visible && t.Enabled;
        }
        default:
            return false;
    }
}

Control* firstStop(const Form& form) {
    const std::vector<Control*> all = stops(form);
    return all.empty() ? nullptr : all.front();
}

Control* nextStop(const Form& form, const Control* from, bool forward) {
    return step(stops(form), from, forward);
}

OptionButton* nextOption(const Form& form, const Control* from, bool forward) {
    std::vector<Control*> options = stops(form);
    // The other kinds are dropped after sorting, so the options keep their tab order.
    std::erase_if(options, [](const Control* c) { return c->kind() != ControlKind::OptionButton; });
    return static_cast<OptionButton*>(step(options, from, forward));
}

void drawFocusMark(QWidget& widget, const QRect& around) {
    QPainter p(&widget);
    // White XOR what is there: every dot is the inverse of the pixel beneath.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // The rectangle is shrunk by one at the right and bottom, so that the one-pixel outline stays
    // within `around`.
    p.drawRect(around.adjusted(0, 0, -1, -1));
}

void selectWhole(QWidget& box) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) {
        // Selected from its end back to its start: the cursor stays at the
        // start, and the box shows the start of a text longer than itself.
        const int n = int(line->text().size());
        // A negative length selects backward from position n to 0.
        line->setSelection(n, -n);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&box)) {
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::End);
        // KeepAnchor leaves the anchor at the end, so the whole text is selected and the cursor
        // ends at the start.
        cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
}

void showFromStart(QWidget& box) {
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->setCursorPosition(0);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(&box))
        edit->moveCursor(QTextCursor::Start);
}

}  // namespace platform::desktop
