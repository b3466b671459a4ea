#include "platform/desktop/desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "platform/desktop/audio.h"
#include "platform/desktop/display.h"
#include "platform/desktop/formwindow.h"
#include "platform/desktop/imagecache.h"

namespace platform::desktop {

struct Desktop::Impl final : public QObject, public WindowHost {
    Impl(Desktop& backend, int* argc, char** argv, GameFolder gameFolder,
         std::filesystem::path resources);
    ~Impl() override;

    // WindowHost
    App& app() override { return *game; }
    ImageCache& images() override { return *pictures; }
    void windowActivated(FormWindow& window) override;
    void windowDeactivated(FormWindow& window) override;

    // Every event first moves the game's clock to now, so that a timer
    // enabled by any handler counts from the true time.
    bool eventFilter(QObject*, QEvent*) override {
        advanceClock();
        return false;
    }
    void advanceClock() { game->scheduler().setNow(clock.nsecsElapsed() / 1000); }

    void sync();
    void syncOnce();
    void rearm();
    void tick();
    void dropWindow(FormWindow* window);
    FormWindow* shown(const Form& form) const;

    std::unique_ptr<QApplication> ownQt;  // when no QApplication existed
    std::unique_ptr<App> game;
    std::unique_ptr<ImageCache> pictures;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<QTimer> wake;
    QElapsedTimer clock;
    std::map<const Form*, QPointer<FormWindow>> windows;
    std::vector<QPointer<FormWindow>> made;  // windows made, some awaiting deletion; for the end
    QPointer<FormWindow> lastActive;         // our window that Qt last activated
    QPointer<FormWindow> raised;             // the window last brought to the front for the game
    QPointer<FormWindow> awaited;            // asked to be activated, not yet reported so
    bool syncing = false;
    bool syncAgain = false;
    bool batching = false;  // timers are firing: the windows follow after the last
};

namespace {
int dummyArgc = 1;
char dummyName[] = "korvath";
char* dummyArgv[] = {dummyName, nullptr};
}  // namespace

Desktop::Impl::Impl(Desktop& backend, int* argc, char** argv, GameFolder gameFolder,
                    std::filesystem::path resources) {
    if (!QApplication::instance()) ownQt = openDisplay(argc, argv);
    // The game decides when the run is over, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    game = std::make_unique<App>(backend, std::move(gameFolder), std::move(resources));
    game->scheduler().setQuantum(Scheduler::kDesktopQuantum);
    pictures = std::make_unique<ImageCache>(game->log());
    audio = std::make_unique<SdlAudio>();
    if (!audio->available())
        game->log().line("no sound (" + audio->failure() + "); playing silent");
    wake = std::make_unique<QTimer>();
    wake->setSingleShot(true);
    wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(wake.get(), &QTimer::timeout, this, [this] { tick(); });
    clock.start();
    QCoreApplication::instance()->installEventFilter(this);
}

Desktop::Impl::~Impl() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    wake.reset();
    // Windows first (they show the forms), then the forms with their sound
    // clips, then the sound device.
    for (auto& w : made) delete w.data();
    windows.clear();
    game.reset();
    audio.reset();
    pictures.reset();
    ownQt.reset();
}

FormWindow* Desktop::Impl::shown(const Form& form) const {
    auto it = windows.find(&form);
    if (it == windows.end() || !it->second || !it->second->isVisible()) return nullptr;
    return it->second.data();
}

void Desktop::Impl::dropWindow(FormWindow* window) {
    if (lastActive == window) lastActive = nullptr;
    if (awaited == window) awaited = nullptr;
    window->hide();
    window->deleteLater();  // it may be the sender of the signal being handled
}

void Desktop::Impl::sync() {
    if (!game || game->ended()) return;
    if (syncing) {
        // Reached again from an event that showing a window delivered at once.
        syncAgain = true;
        return;
    }
    syncing = true;
    do {
        syncAgain = false;
        syncOnce();
    } while (syncAgain && !game->ended());
    syncing = false;
}

void Desktop::Impl::syncOnce() {
    std::vector<FormWindow*> appeared;
    for (Form* form : game->forms()) {
        auto it = windows.find(form);
        FormWindow* window = it != windows.end() ? it->second.data() : nullptr;
        if (!form->loaded()) {
            if (window) dropWindow(window);
            if (it != windows.end()) windows.erase(it);
            continue;
        }
        if (!form->visible()) {
            if (window && !window->isHidden()) {
                if (lastActive == window) lastActive = nullptr;
                if (awaited == window) awaited = nullptr;
                window->hide();
            }
            continue;
        }
        const bool fresh = window == nullptr;
        if (fresh) {
            window = new FormWindow(*this, *form);
            windows[form] = window;
            made.erase(std::remove_if(made.begin(), made.end(), [](auto& w) { return w.isNull(); }),
                       made.end());
            made.push_back(window);
        }
        window->sync();
        if (window->isHidden()) {
            if (fresh) {
                window->adjustSize();
                if (QScreen* screen = QGuiApplication::primaryScreen())
                    window->move(screen->availableGeometry().center() - window->rect().center());
            }
            window->show();
            appeared.push_back(window);
        }
    }
    // The game's active window comes to the front when it changes (a window
    // that has just appeared is in front already).
    FormWindow* active = game->activeForm() ? shown(*game->activeForm()) : nullptr;
    if (active && active != raised) {
        raised = active;
        if (std::find(appeared.begin(), appeared.end(), active) == appeared.end()) active->raise();
        // The player's own click made it active already: nothing to wait for.
        if (QApplication::activeWindow() != active) awaited = active;
        active->activateWindow();
    }
}

void Desktop::Impl::rearm() {
    if (!game || game->ended()) {
        wake->stop();
        return;
    }
    auto due = game->scheduler().nextDue();
    if (!due) {
        wake->stop();
        return;
    }
    const int64_t waitUs = *due - clock.nsecsElapsed() / 1000;
    const int64_t ms = waitUs <= 0 ? 0 : std::min<int64_t>((waitUs + 999) / 1000, INT_MAX);
    wake->start(int(ms));
}

void Desktop::Impl::tick() {
    advanceClock();
    // Every timer due now fires; the windows follow once, after the last.
    const bool outer = batching;
    batching = true;
    game->runDue();  // returns at once while a handler runs (a message box is up)
    batching = outer;
    // While a handler runs, the end of the handler re-arms (modelChanged):
    // no wake-ups that could not fire anything.
    if (game->inHandler() || batching) return;
    sync();
    rearm();
}

void Desktop::Impl::windowActivated(FormWindow& window) {
    FormWindow* previous = lastActive;
    lastActive = &window;
    // Until the window the game brought to the front is reported active,
    // activations are the window system catching up with windows shown
    // before it, not clicks: taken as clicks, two windows shown in one event
    // would take the front from each other for ever.
    if (awaited) {
        if (awaited == &window) awaited = nullptr;
        return;
    }
    // Only a switch from one of our windows to another is the player's
    // click; the focus coming back from another program, or our own
    // showing and raising, which the game knows of already, is not.
    if (!previous || previous == &window) return;
    Form& form = window.form();
    if (form.visible() && game->activeForm() != &form) game->userActivated(form);
}

void Desktop::Impl::windowDeactivated(FormWindow&) {
    // Qt names the new active window before it tells the old one.
    if (!dynamic_cast<FormWindow*>(QApplication::activeWindow())) lastActive = nullptr;
}

// ---- Desktop

Desktop::Desktop(int& argc, char** argv, GameFolder gameFolder, std::filesystem::path resources)
    : impl_(std::make_unique<Impl>(*this, &argc, argv, std::move(gameFolder),
                                   std::move(resources))) {}

Desktop::Desktop(std::filesystem::path gameFolder, std::filesystem::path resources)
    : impl_(std::make_unique<Impl>(*this, &dummyArgc, dummyArgv, GameFolder(std::move(gameFolder)),
                                   std::move(resources))) {}

Desktop::~Desktop() = default;

App& Desktop::app() {
    return *impl_->game;
}

void Desktop::start(std::function<void(App&)> start) {
    impl_->advanceClock();
    App& game = *impl_->game;
    game.dispatch([&game, &start] { start(game); });
}

int Desktop::run(std::function<void(App&)> start) {
    this->start(std::move(start));
    if (impl_->game->ended()) return 0;
    return QApplication::exec();
}

QWidget* Desktop::window(const Form& form) const {
    return impl_->shown(form);
}

QWidget* Desktop::clientArea(const Form& form) const {
    FormWindow* w = impl_->shown(form);
    return w ? w->clientArea() : nullptr;
}

bool Desktop::audioAvailable() const {
    return impl_->audio->available();
}

void Desktop::messageBox(const std::string& title, const std::string& text, Icon icon) {
    // The screen shows what the handler has done so far.
    impl_->sync();
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case Icon::Exclamation:
            qicon = QMessageBox::Warning;
            break;
        case Icon::Information:
            qicon = QMessageBox::Information;
            break;
        case Icon::Critical:
            qicon = QMessageBox::Critical;
            break;
        case Icon::None:
            break;
    }
    QWidget* parent =
        impl_->game->activeForm() ? impl_->shown(*impl_->game->activeForm()) : nullptr;
    QMessageBox box(qicon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();  // modal: the game's timers wait until it is closed
}

std::unique_ptr<AudioClip> Desktop::openAudio(AudioKind kind, const std::filesystem::path& file,
                                              std::string& error) {
    return impl_->audio->open(kind, file, error);
}

void Desktop::modelChanged() {
    if (impl_->batching) return;
    impl_->sync();
    impl_->rearm();
}

void Desktop::ended() {
    impl_->wake->stop();
    for (auto& [form, window] : impl_->windows)
        if (window) impl_->dropWindow(window);
    impl_->windows.clear();
    QCoreApplication::exit(0);
}

}  // namespace platform::desktop
