// The sample world as a player gets it, headless, at the desktop's quantum of
// 1/64 s: the start-up to the title window, and one game-second of the
// world's busiest room. That room is "sh5-4" once the story has reached
// step 9: a teleporter and a thrower, each with its fireball, the only room
// with two monsters that both shoot. The hero walks there by keys from the
// first room, through "map6-1" and "sh5-5", and stands at the door while the
// two fight him: every monster and sound timer of the play window runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "playwindow/mygame.h"
#include "windows/titleform.h"

namespace fs = std::filesystem;

namespace {

namespace vk = platform::vk;
using platform::headless::Headless;

// A copy of the staged sample game, removed afterwards.
class SampleGame {
public:
    SampleGame() {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("korvath-bench-" + std::to_string(rd()));
        fs::copy(KORVATH_STAGE_DIR, root_, fs::copy_options::recursive);
    }
    ~SampleGame() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// A fresh program on the staged game: the App with its folder, clock and
// random source, and the title window loaded and shown (its picture, its
// buttons, its sound opened and started). Nothing is drawn headless: what
// the real windows add is in the desktop benchmark.
void BM_StartUpToTheTitleWindow(benchmark::State& state) {
    SampleGame game;
    std::unique_ptr<Headless> h;
    for (auto _ : state) {
        h = std::make_unique<Headless>(game.root(), game.root() / "res");
        h->app().dispatch([&] { h->app().show<titleform>(); });
        state.PauseTiming();
        if (!h->form<titleform>().visible()) state.SkipWithError("no title window");
        h.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheTitleWindow)->Unit(benchmark::kMicrosecond);

void press(Headless& h, Mygame& game, int key, int times) {
    for (int n = 0; n < times; ++n) h.press(game, key);
}

void BM_OneGameSecondOfTheBusiestRoom(benchmark::State& state) {
    SampleGame folder;
    Headless h(folder.root(), folder.root() / "res");
    h.app().scheduler().setQuantum(platform::Scheduler::kDesktopQuantum);
    Mygame& game = h.form<Mygame>();
    // A game of the hardest difficulty restored at story step 9, and the word
    // the key of "sh5-5" posts at that step: the story puts the second
    // version of "sh5-4" in place.
    h.app().dispatch([&] {
        Mygame& g = h.app().ensureLoaded<Mygame>();
        g.datatransfer.Caption = "level4";
        g.datatransfer3.Caption = "prog9";
        h.app().show<Mygame>();
    });
    game.datatransfer.Caption = "prog9";
    h.advance(200);  // the story timer: every 100 ms, rounded up to the quantum
    // The lady's blessing (1000 health): pinned at the door, the hero loses
    // about 30 a second, more than the hardest difficulty's 25.
    game.datatransfer.Caption = "YDDYF4";
    h.advance(200);
    press(h, game, vk::Left, 26);  // first room: up the middle
    press(h, game, vk::Up, 31);
    press(h, game, vk::Up, 21);  // "map6-1": up to the east door
    press(h, game, vk::Right, 36);
    press(h, game, vk::Right, 68);  // "sh5-5": straight across
    if (game.roomfile != "sh5-4.dat" || game.objcount != 3) {
        state.SkipWithError(
            ("the hero is in " + game.roomfile + ", not in sh5-4 at step 9").c_str());
        return;
    }
    h.advance(1000);  // every sprite's frames once
    long hurt = 0, flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.health = game.maxhealth;  // the hero lives through any second of it
        state.ResumeTiming();
        h.advance(1000);
        hurt += static_cast<long>(game.maxhealth - game.health);
        for (int i = 1; i < game.objloaded; ++i)
            flying += Mygame::inFlight(game.projectile2[i]) + Mygame::inFlight(game.projectile3[i]);
    }
    if (!game.loaded() || game.herodie.enabled()) state.SkipWithError("the hero died");
    state.counters["hurt"] =
        benchmark::Counter(static_cast<double>(hurt), benchmark::Counter::kAvgIterations);
    // Fireballs in the air as each second ends.
    state.counters["flying"] =
        benchmark::Counter(static_cast<double>(flying), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneGameSecondOfTheBusiestRoom)->Unit(benchmark::kMillisecond);

}  // namespace
