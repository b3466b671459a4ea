// One game-second of a busy fight in the real play window, with its real
// handlers, at the desktop's quantum of 1/64 s: 25 chasers of the 20 ms kind
// closing in on the hero; and 25 monsters of every kind with all their
// fireballs flying, the bosses at their fastest. Every step sets a picture;
// after the first frame of each sprite the pictures come from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"
#include "playwindow/roomfile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTops[] = {600, 1800, 3000, 4200, 5400};
constexpr int kLefts[] = {600, 2400, 4200, 6000, 7800};

// 25 bats in a five by five grid.
std::vector<korvath::ObjectRecord> twentyFiveChasers() {
    std::vector<korvath::ObjectRecord> objects;
    for (int top : kTops)
        for (int left : kLefts) objects.push_back({"bat", "hostile2", top, left});
    return objects;
}

// Every monster kind in turn, in the same grid.
std::vector<korvath::ObjectRecord> twentyFiveOfEveryKind() {
    struct Kind {
        const char* sprite;
        const char* kind;
    };
    constexpr Kind kKinds[] = {
        {"rat", "hostile"},          {"bat", "hostile2"},        {"wolf", "hostile3"},
        {"lady", "wander"},          {"slime", "wanderhostile"}, {"imp", "wanderhostile2"},
        {"ghoul", "wanderhostile3"}, {"ru5m", "thrower"},        {"sa6m", "thrower2"},
        {"gob", "thrower3"},         {"spider", "teleporter"},   {"bud5m", "teleporter2"},
        {"ghost", "teleporter3"},    {"wiz5m", "bigcheese"},     {"lboss", "boss1"},
    };
    std::vector<korvath::ObjectRecord> objects;
    size_t k = 0;
    for (int top : kTops)
        for (int left : kLefts) {
            const Kind& kind = kKinds[k++ % std::size(kKinds)];
            objects.push_back({kind.sprite, kind.kind, top, left});
        }
    return objects;
}

// The staged sample game's pictures, sounds and music with one room of the
// objects given.
class FightFolder {
public:
    explicit FightFolder(std::vector<korvath::ObjectRecord> objects) {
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
        room.objects = std::move(objects);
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
    FightFolder folder(twentyFiveChasers());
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

// Every kind, every straight and homing fireball in flight at the start of the
// second (the shooters shoot again as theirs go), the bosses' timers at the
// speeds of the story's last steps.
void BM_OneGameSecondOfEveryKindAndAllFireballs(benchmark::State& state) {
    FightFolder folder(twentyFiveOfEveryKind());
    platform::headless::Headless h(folder.root(), folder.root() / "res");
    h.app().scheduler().setQuantum(platform::Scheduler::kDesktopQuantum);
    Mygame& game = h.form<Mygame>();
    h.app().dispatch([&] {
        Mygame& g = h.app().ensureLoaded<Mygame>();
        g.datatransfer.Caption = "level4";
        g.datatransfer3.Caption = "prog15";
        h.app().show<Mygame>();
    });
    auto restart = [&] {
        for (int i = 1; i < game.objloaded; ++i) {
            game.Image2[i].Top = game.objtop[i];
            game.Image2[i].Left = game.objleft[i];
            game.facing[i] = 2 + 2 * (i % 4);  // 2, 4, 6, 8: every fireball flies
            game.projage[i] = 0;
            for (platform::Image* fireball : {&game.projectile2[i], &game.projectile3[i]}) {
                fireball->Enabled = true;
                fireball->Visible = true;
                fireball->Top = game.objtop[i];
                fireball->Left = game.objleft[i];
            }
        }
        game.weapon2t.setEnabled(true);
        game.weapon3t.setEnabled(true);
        game.hero.Top = 3960;
        game.hero.Left = 7560;
        game.health = 1000;
    };
    restart();
    h.advance(1000);  // every sprite's frames once
    long hurt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restart();
        state.ResumeTiming();
        h.advance(1000);
        hurt += static_cast<long>(1000 - game.health);
    }
    if (!game.loaded() || game.herodie.enabled()) state.SkipWithError("the hero died");
    state.counters["hurt"] =
        benchmark::Counter(static_cast<double>(hurt), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneGameSecondOfEveryKindAndAllFireballs)->Unit(benchmark::kMillisecond);

}  // namespace
