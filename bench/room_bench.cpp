// What a key press costs in the play window: a room change (write back,
// destroy, read, create, place) between two rooms of 25 objects, 25 walls and
// 10 exits each, and a step that stays in the room.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "platform/gamestart.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "playwindow/mygame.h"
#include "playwindow/roomfile.h"

namespace fs = std::filesystem;

namespace {

// A game folder of two full rooms, "map1-1" and "map1-2", whose exit 0 leads
// into each other; removed afterwards.
class FullRooms {
public:
    FullRooms() {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("korvath-bench-" + std::to_string(rd()));
        for (const char* stem : {"map1-1", "map1-2"}) {
            write(
                "levels/" + std::string(stem) + ".dat",
                korvath::formatRoomFile(room(stem == std::string("map1-1") ? "map1-2" : "map1-1")));
            copy("programres/mygame.png", "pics/" + std::string(stem) + ".pic");
        }
        copy("entry/char/lady.spr", "char/lady.spr");
        copy("entry/music/town.mus", "music/town.mus");
    }
    ~FullRooms() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

private:
    static korvath::RoomFile room(const std::string& next) {
        korvath::RoomFile r;
        r.music = "town";
        r.topbound = 240, r.bottombound = 5760, r.leftbound = 240, r.rightbound = 8760;
        r.entryutop = 5400, r.entryuleft = 4440, r.entrydtop = 600, r.entrydleft = 4440;
        r.entryrtop = 2880, r.entryrleft = 600, r.entryltop = 2880, r.entrylleft = 8400;
        for (int k = 0; k < 25; ++k)
            r.walls.push_back(
                {"wall" + std::to_string(k), 960 + 240 * k, 960, 1080 + 240 * k, 1200});
        for (int i = 0; i < 25; ++i)
            r.objects.push_back(
                {"lady", i % 2 ? "still" : "hostile", 1440 + 120 * (i / 5), 1200 + 960 * (i % 5)});
        r.exits.push_back({next, "R", 8760, 2640, 3120});
        for (int j = 1; j < 10; ++j) r.exits.push_back({next, "U", 240, 480 * j, 480 * j});
        return r;
    }
    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    void copy(const std::string& fixture, const std::string& relative) const {
        fs::create_directories((root_ / relative).parent_path());
        fs::copy_file(fs::path(KORVATH_FIXTURES) / fixture, root_ / relative,
                      fs::copy_options::overwrite_existing);
    }
    fs::path root_;
};

Mygame& openGame(platform::headless::Headless& h) {
    Mygame* game = nullptr;
    h.app().dispatch([&] {
        game = &h.app().ensureLoaded<Mygame>();
        game->datatransfer.Caption = "level4";
        h.app().show<Mygame>();
    });
    return *game;
}

// The hero stands on exit 0; a key that moves nothing takes him through.
// Arg 0: the rooms in a build's folder. Arg 1: the rooms as an installed
// game's data, played in the player's folder, every write first checked to
// stay in the folder the game locked and out of every folder of the data.
void BM_RoomChange(benchmark::State& state) {
    FullRooms folder;
    const fs::path player = folder.root().string() + "-player";
    fs::create_directories(folder.root() / "bin");
    std::string refusal;
    const auto installed = state.range(0) == 1 ? platform::startGame(folder.root() / "bin", "..",
                                                                     player / "korvath", &refusal)
                                               : std::optional<platform::StartedGame>();
    if (state.range(0) == 1 && !installed) return state.SkipWithError(refusal.c_str());
    platform::headless::Headless h(
        installed ? installed->place.folder : platform::GameFolder(folder.root()),
        fs::path(KORVATH_FIXTURES) / "programres");
    Mygame& game = openGame(h);
    for (auto _ : state) {
        game.hero.Top = 2880;
        game.hero.Left = 8760;
        h.press(game, 'A');
    }
    if (!h.messages().empty()) state.SkipWithError(h.messages().front().text.c_str());
    benchmark::DoNotOptimize(game.objloaded);
    std::error_code ec;
    fs::remove_all(player, ec);
}
BENCHMARK(BM_RoomChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A step in the full room, back and forth: wall test, probe, exit test.
void BM_StepInARoom(benchmark::State& state) {
    FullRooms folder;
    platform::headless::Headless h(folder.root(), fs::path(KORVATH_FIXTURES) / "programres");
    Mygame& game = openGame(h);
    game.hero.Top = 4440;
    game.hero.Left = 4440;
    bool right = true;
    for (auto _ : state) {
        h.press(game, right ? platform::vk::Right : platform::vk::Left);
        right = !right;
    }
    benchmark::DoNotOptimize(game.hero.Left);
}
BENCHMARK(BM_StepInARoom);

}  // namespace
