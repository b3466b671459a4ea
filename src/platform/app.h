#pragma once
// The program: its windows, its clock, its game folder and random source.
//
// Every event reaches the game through dispatch(), which runs one handler at a
// time: an event that arrives while a handler runs (say, during a message
// box) waits until that handler returns. After each handler the activations
// it caused run, before any other event.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/backend.h"
#include "platform/form.h"
#include "platform/gamefolder.h"
#include "platform/log.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/scheduler.h"

namespace platform {

class App {
public:
    App(Backend& backend, GameFolder folder, std::filesystem::path resourceFolder = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one object of window class F for the whole run (made, not loaded).
    template <class F>
    F& form() {
        auto& slot = forms_[std::type_index(typeid(F))];
        if (!slot) {
            slot = std::make_unique<F>(*this);
            order_.push_back(slot.get());
        }
        return static_cast<F&>(*slot);
    }
    // The window, loaded (its Form_Load has run) but not shown.
    template <class F>
    F& ensureLoaded() {
        F& f = form<F>();
        f.load();
        return f;
    }
    template <class F>
    F& show() {
        F& f = form<F>();
        f.show();
        return f;
    }

    Backend& backend() { return backend_; }
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    GameFolder& folder() { return folder_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    PictureCache& pictures() { return pictures_; }

    // A picture from the game folder ("\char\hero.spr"); nullptr when missing
    // or unreadable, logged once per name.
    PicturePtr gamePicture(std::string_view gamePath);
    // A picture the program provides for its windows' design (not game data).
    PicturePtr designPicture(std::string_view name);
    const std::filesystem::path& resourceFolder() const { return resources_; }

    void messageBox(const std::string& title, const std::string& text, Icon icon = Icon::None);

    // Runs one event handler, or queues it while another one runs; see the
    // class comment. Backends deliver every event through it.
    void dispatch(std::function<void()> handler);
    bool inHandler() const { return depth_ > 0; }

    // Fires every timer and event due by now; each one as its own handler.
    void runDue();

    // Input, as the backends deliver it.
    void keyDown(Form& form, int keyCode, int shift);
    void click(CommandButton& button);
    void click(OptionButton& option);
    void click(MenuItem& item);
    void textEdited(TextBox& box, const std::string& text);
    void userActivated(Form& form);   // one of our windows was clicked
    void closeRequested(Form& form);  // its close box

    // Ends the run at once: no unload handlers, no file writes.
    void quit();
    bool ended() const { return ended_; }

    // Windows in the order they were made; the visible ones front to back.
    const std::vector<Form*>& forms() const { return order_; }
    Form* activeForm() const { return stack_.empty() ? nullptr : stack_.back(); }
    bool anyLoaded() const;

private:
    friend class Form;
    void shown(Form& f);
    void hidden(Form& f);
    void settle();
    void run(const std::function<void()>& handler);
    template <class C>
    void deliver(C& control, std::function<void(C&)> handler);

    Backend& backend_;
    GameFolder folder_;
    std::filesystem::path resources_;
    Scheduler scheduler_;
    Random random_;
    Log log_;
    PictureCache pictures_;
    std::map<std::type_index, std::unique_ptr<Form>> forms_;
    std::vector<Form*> order_;
    std::vector<Form*> stack_;  // visible windows, the active one last
    Form* lastActivated_ = nullptr;
    std::deque<std::function<void()>> posted_;
    std::map<std::string, bool> missingLogged_;
    int depth_ = 0;
    bool ended_ = false;
};

}  // namespace platform
