// What the desktop costs while the game runs: the idle play window in the
// first room (its timers fire, nothing drawn changes, so nothing may be
// painted), a room where 25 sprites move on every tick (only their old and
// new places are painted), and one full paint of the play window for scale.
// And what it costs to start: the title window shown and painted.
//
// Runs the real Qt windows (offscreen unless QT_QPA_PLATFORM says otherwise)
// on a copy of the staged sample game, one real second per iteration; the
// CPU time is the whole process's, sound thread included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/desktop/desktop.h"
#include "playwindow/mygame.h"
#include "tests/support/tempdir.h"
#include "windows/titleform.h"

namespace {

using platform::desktop::Desktop;

// Paints of one widget and the pixels they covered.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long paints = 0;
    long pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += long(r.width()) * r.height();
        }
        return false;
    }
};

// A copy of the staged sample game, made once.
const std::filesystem::path& sampleGame() {
    static testing_support::TempDir copy;
    static const bool made = [] {
        std::filesystem::copy(KORVATH_STAGE_DIR, copy.root(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        return true;
    }();
    (void)made;
    return copy.root();
}

// Turns the event loop for one real second, sleeping while nothing is due.
void oneSecond() {
    QEventLoop loop;
    QTimer::singleShot(1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(benchmark::State& state, const PaintCounter& counter, long windowPixels) {
    const double seconds = double(state.iterations());
    state.counters["paints/s"] = double(counter.paints) / seconds;
    state.counters["painted px/s"] = double(counter.pixels) / seconds;
    state.counters["window px"] = double(windowPixels);
}

void BM_IdlePlayWindowFirstRoom(benchmark::State& state) {
    Desktop desktop(sampleGame(), sampleGame() / "res");
    desktop.start([](platform::App& app) {
        app.ensureLoaded<Mygame>().datatransfer.Caption = "level2";
        Mygame& game = app.show<Mygame>();
        game.cmdmusic_Click();  // music off: what is measured is the windows
    });
    Mygame& game = desktop.app().form<Mygame>();
    QWidget* client = desktop.clientArea(game);
    oneSecond();  // shown and painted once
    PaintCounter counter(client);
    for (auto _ : state) oneSecond();
    report(state, counter, long(client->width()) * client->height());
}
BENCHMARK(BM_IdlePlayWindowFirstRoom)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The first room's picture with 25 sprites that step 120 twips to and fro
// on every tick of a 1 ms timer.
class Crowd final : public platform::Form {
public:
    explicit Crowd(platform::App& app) : Form(app, "Crowd") {
        step.Tick = [this] {
            direction = -direction;
            for (auto& s : sprites) s.Left += direction * 120;
        };
    }
    std::array<platform::Image, 25> sprites{
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}, platform::Image{*this}, platform::Image{*this},
        platform::Image{*this}};
    platform::Timer step{*this};
    int direction = 1;

private:
    void design() override {
        Caption = "Crowd";
        ClientWidth = 9480;
        ClientHeight = 6495;
        setPicture(app().designPicture("mygame.png"));
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i].Left = 960 + int(i % 5) * 1560;
            sprites[i].Top = 720 + int(i / 5) * 1080;
            sprites[i].loadPicture("\\char\\gob.spr");
        }
        step.setInterval(1);
        step.setEnabled(true);
    }
};

void BM_TwentyFiveSpritesMoveEveryTick(benchmark::State& state) {
    Desktop desktop(sampleGame(), sampleGame() / "res");
    desktop.start([](platform::App& app) { app.show<Crowd>(); });
    platform::App& app = desktop.app();
    QWidget* client = desktop.clientArea(app.form<Crowd>());
    oneSecond();
    PaintCounter counter(client);
    for (auto _ : state) oneSecond();
    report(state, counter, long(client->width()) * client->height());
    const auto& sprite = *app.form<Crowd>().sprites[0].Picture();
    // Each paint covers at most the 25 sprites' old and new places.
    state.counters["sprite px x 50"] = 50.0 * sprite.width * sprite.height;
    state.counters["painted px/paint"] =
        counter.paints ? double(counter.pixels) / double(counter.paints) : 0;
}
BENCHMARK(BM_TwentyFiveSpritesMoveEveryTick)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// One paint of the whole play window, for scale: what every tick cost when
// every tick repainted everything.
void BM_FullPaintOfThePlayWindow(benchmark::State& state) {
    Desktop desktop(sampleGame(), sampleGame() / "res");
    desktop.start([](platform::App& app) {
        app.ensureLoaded<Mygame>().datatransfer.Caption = "level2";
        app.show<Mygame>().cmdmusic_Click();
    });
    QWidget* client = desktop.clientArea(desktop.app().form<Mygame>());
    oneSecond();
    for (auto _ : state) client->repaint();
}
BENCHMARK(BM_FullPaintOfThePlayWindow)->Unit(benchmark::kMicrosecond);

// Notes the first paint of any widget in the title window.
class FirstPaint final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window()->windowTitle() == "Korvath") painted = true;
        }
        return false;
    }
};

// From a fresh backend on the staged game to the title window on the screen
// and painted once: the game's App and folder, the sound device (the dummy
// driver here), the window with its buttons, its pictures decoded and drawn,
// its sound started. Qt itself is started once for the whole run, as the
// program starts it once before this.
void BM_StartUpToTheTitleWindowOnScreen(benchmark::State& state) {
    for (auto _ : state) {
        FirstPaint paint;
        qApp->installEventFilter(&paint);
        auto desktop = std::make_unique<Desktop>(sampleGame(), sampleGame() / "res");
        desktop->start([](platform::App& app) { app.show<titleform>(); });
        while (!paint.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        qApp->removeEventFilter(&paint);
        if (!desktop->window(desktop->app().form<titleform>()))
            state.SkipWithError("no title window");
        desktop.reset();
        QCoreApplication::processEvents();  // the windows' deferred deletion
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheTitleWindowOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen and silent unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
