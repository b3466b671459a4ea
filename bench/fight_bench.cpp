// One game-second of a busy fight: 25 chasers of the 20 ms kind close in on
// the hero in the real play window, with its real handlers, at the desktop's
// quantum of 1/64 s. Every step sets a picture; after the first frame of each
// sprite the pictures come from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"
#include "playwindow/roomfile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTops[] = {600, 1800, 3000, 4200, 5400};
constexpr int kLefts[] = {600, 2400, 4200, 6000, 7800};

// The staged sample game's pictures, sounds and music with one room of 25
// bats in a five by five grid.
class FightFolder {
public:
    FightFolder() {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("korvath-bench-" + std::to_string(rd()));
        fs::create_directories(root_);
        for (const char* sub : {"char", "sounds", "music", "res"})
            fs::copy(fs::path(KORVATH_STAGE_DIR) / sub, root_ / sub, fs::copy_options::recursive);
        korvath::RoomFile room;
        room.music = "field";
        room.topbound = 240;
        room.bottombound = 5760;
        room.leftbound = 240;
        room.rightbound = 8760;
        for (int top : kTops)
            for (int left : kLefts) room.objects.push_back({"bat", "hostile2", top, left});
        fs::create_directories(root_ / "levels");
        std::ofstream(root_ / "levels" / "map1-1.dat") << korvath::formatRoomFile(room);
    }
    ~FightFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

void BM_OneGameSecondOfTwentyFiveChasers(benchmark::State& state) {
    FightFolder folder;
    platform::headless::Headless h(folder.root(), folder.root() / "res");
    h.app().scheduler().setQuantum(platform::Scheduler::kDesktopQuantum);
    Mygame& game = h.form<Mygame>();
    h.app().dispatch([&] {
        h.app().ensureLoaded<Mygame>().datatransfer.Caption = "level4";
        h.app().show<Mygame>();
    });
    // Back to the start of the fight; the hero has health for any second of it.
    auto restart = [&] {
        for (int i = 1; i < game.objloaded; ++i) {
            game.Image2[i].Top = game.objtop[i];
            game.Image2[i].Left = game.objleft[i];
        }
        game.hero.Top = 3960;
        game.hero.Left = 7560;
        game.health = 1000;
    };
    restart();
    h.advance(1000);  // every sprite's frames once
    long touches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restart();
        state.ResumeTiming();
        h.advance(1000);
        touches += static_cast<long>(1000 - game.health);
    }
    if (!game.loaded() || game.herodie.enabled()) state.SkipWithError("the hero died");
    state.counters["touches"] =
        benchmark::Counter(static_cast<double>(touches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneGameSecondOfTwentyFiveChasers)->Unit(benchmark::kMillisecond);

}  // namespace
