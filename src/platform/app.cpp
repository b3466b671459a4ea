/*
 * Turns backend events into game handlers and runs them one at a time. run() counts how deeply
 * handlers are nested, and dispatch() queues any event that arrives while that count is above
 * zero. After each outer handler, settle() first runs Form_Activate for a window that has newly
 * come to the top, then the queued events, and ends the run once no window is loaded. The input
 * methods wrap their work in dispatch(), and deliver() checks again that the control still belongs
 * to its window. Missing pictures are logged once per name.
 */
#include "platform/app.h"

#include <algorithm>

#include "platform/keys.h"

namespace platform {

App::App(Backend& backend, GameFolder folder, std::filesystem::path resourceFolder)
    : backend_(backend), folder_(std::move(folder)), resources_(std::move(resourceFolder)) {}

App::~App() {
    // Windows go first: their controls leave the scheduler as they are destroyed.
    forms_.clear();
}

PicturePtr App::gamePicture(std::string_view gamePath) {
    const std::string name(gamePath);
    auto file = folder_.find(gamePath);
    PicturePtr picture = file ? pictures_.load(*file, name) : nullptr;
    // The log line tells a file that was not found apart from one that was found but could not be
    // loaded as a picture.
    if (!picture && !missingLogged_[name]) {
        missingLogged_[name] = true;
        log_.line(file ? "\"" + name + "\" is not a picture" : "missing picture \"" + name + "\"");
    }
    return picture;
}

PicturePtr App::designPicture(std::string_view name) {
    // The "design:" prefix keeps the once-only log flag for a program picture separate from that
    // of a game path with the same text.
    const std::string key = "design:" + std::string(name);
    PicturePtr picture = pictures_.load(resources_ / std::string(name), std::string(name));
    if (!picture && !missingLogged_[key]) {
        missingLogged_[key] = true;
        log_.line("missing program picture \"" + (resources_ / std::string(name)).string() + "\"");
    }
    return picture;
}

void App::messageBox(const std::string& title, const std::string& text, Icon icon) {
    backend_.messageBox(title, text, icon);
}

void App::run(const std::function<void()>& handler) {
    // The count drops again when the handler returns or throws, so a handler that fails does not
    // leave every later event stuck in the queue.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(depth_);
    handler();
}

void App::dispatch(std::function<void()> handler) {
    if (ended_) return;
    if (depth_ > 0) {
        posted_.push_back(std::move(handler));
        return;
    }
    run(handler);
    settle();
}

void App::settle() {
    while (!ended_) {
        Form* top = activeForm();
        // Activation comes before the queue, and the loop starts over after each step. So if a
        // queued handler shows window B over A, B's Form_Activate runs before the next queued
        // event. lastActivated_ keeps the same top window from being activated twice.
        if (top && top != lastActivated_) {
            lastActivated_ = top;
            run([top] { top->Form_Activate(); });
            continue;
        }
        if (!posted_.empty()) {
            auto next = std::move(posted_.front());
            posted_.pop_front();
            run(next);
            continue;
        }
        break;
    }
    // The end is reported only once, and modelChanged is only sent while the run goes on.
    if (!ended_ && !anyLoaded()) {
        ended_ = true;
        backend_.ended();
    }
    if (!ended_) backend_.modelChanged();
}

void App::runDue() {
    if (depth_ > 0) return;  // a handler is still running (a message box is up)
    // Each due timer is dispatched on its own, so activations and queued events are settled
    // between two timers.
    while (!ended_) {
        auto fn = scheduler_.takeDue();
        if (!fn) break;
        dispatch(std::move(fn));
    }
}

bool App::anyLoaded() const {
    return std::any_of(order_.begin(), order_.end(), [](Form* f) { return f->loaded(); });
}

void App::shown(Form& f) {
    // Removing the window first keeps each window in the stack only once, with the newest one on
    // top.
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &f), stack_.end());
    stack_.push_back(&f);
}

void App::hidden(Form& f) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &f), stack_.end());
    // Clearing this means a window that is hidden and then shown again gets Form_Activate once
    // more.
    if (lastActivated_ == &f) lastActivated_ = nullptr;
}

void App::keyDown(Form& form, int keyCode, int shift) {
    dispatch([&form, keyCode, shift] {
        if (!form.visible()) return;
        // The first menu item whose shortcut matches takes the key, even when it is hidden or
        // disabled and so does not click.
        if ((shift & vk::CtrlMask) && keyCode >= 'A' && keyCode <= 'Z') {
            for (Control* c : form.controls()) {
                if (c->kind() != ControlKind::MenuItem) continue;
                auto* item = static_cast<MenuItem*>(c);
                if (item->Shortcut == keyCode) {
                    if (item->Visible && item->Enabled && item->parent().Enabled && item->Click)
                        item->Click();
                    return;
                }
            }
        }
        // Only a visible, enabled Default button takes Return. Without one, the key goes on to the
        // window.
        if (keyCode == vk::Return) {
            for (Control* c : form.controls()) {
                if (c->kind() != ControlKind::CommandButton) continue;
                auto* button = static_cast<CommandButton*>(c);
                if (button->Default && button->Visible && button->Enabled) {
                    if (button->Click) button->Click();
                    return;
                }
            }
        }
        // Keys pressed while a control has the focus belong to that control.
        if (form.focus() == nullptr) form.Form_KeyDown(keyCode, shift);
    });
}

// Input for a control waits while a handler runs; by the time it is handled
// the control (an array element) may be gone, so it is looked up again.
template <class C>
void App::deliver(C& control, std::function<void(C&)> handler) {
    Form* form = &control.form();
    C* target = &control;
    dispatch([form, target, handler = std::move(handler)] {
        // A window that is hidden, or a control that has been removed since the event was queued,
        // drops the event.
        if (form->visible() && form->owns(target)) handler(*target);
    });
}

void App::click(CommandButton& button) {
    deliver<CommandButton>(button, [](CommandButton& b) {
        if (b.Visible && b.Enabled && b.Click) b.Click();
    });
}

void App::click(OptionButton& option) {
    deliver<OptionButton>(option, [](OptionButton& o) {
        if (!o.Visible || !o.Enabled) return;
        o.setValue(true);
        if (o.Click) o.Click();
    });
}

void App::click(MenuItem& item) {
    deliver<MenuItem>(item, [](MenuItem& m) {
        if (m.Visible && m.Enabled && m.Click) m.Click();
    });
}

void App::textEdited(TextBox& box, const std::string& text) {
    deliver<TextBox>(box, [text](TextBox& b) {
        // Text that has not changed does not fire Change.
        if (b.Text == text) return;
        b.Text = text;
        if (b.Change) b.Change();
    });
}

void App::userActivated(Form& form) {
    dispatch([this, &form] {
        if (form.visible() && activeForm() != &form) shown(form);
    });
}

void App::closeRequested(Form& form) {
    dispatch([&form] { form.unload(); });
}

void App::quit() {
    if (ended_) return;
    ended_ = true;
    // Queued events are dropped, and dispatch ignores anything that arrives after this.
    posted_.clear();
    backend_.ended();
}

}  // namespace platform
