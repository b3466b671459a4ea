// What reading a data file at its size limit costs, kind by kind, through the
// game's own readers: the time, and the most memory the reading holds at once
// beyond what was in use before (counter "peak_extra_MB", counted by this
// program's operator new). Each file is the costliest of its size for its
// reader: blank lines, or records as short as they can be, so that every
// byte or two make one more item.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <string>

#include "platform/gamefolder.h"
#include "platform/headless/headless.h"
#include "playwindow/invlist.h"
#include "playwindow/mygame.h"
#include "story/speech.h"
#include "windows/filelists.h"
#include "windows/savetable.h"

namespace {

// Bytes held by blocks from operator new, and the most held since the last reset.
std::atomic<int64_t> gHeld{0}, gMostHeld{0};

void count(int64_t bytes) {
    const int64_t held = gHeld.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    int64_t most = gMostHeld.load(std::memory_order_relaxed);
    while (held > most && !gMostHeld.compare_exchange_weak(most, held, std::memory_order_relaxed)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    count(static_cast<int64_t>(malloc_usable_size(p)));
    return p;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    count(-static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

namespace fs = std::filesystem;

// A game folder holding one file of the given size, made of `unit` over and
// over; removed afterwards.
class FileAtItsLimit {
public:
    FileAtItsLimit(const std::string& file, const std::string& unit, uint64_t size) {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("korvath-bench-" + std::to_string(rd()));
        fs::create_directories((root_ / file).parent_path());
        std::string text;
        while (text.size() + unit.size() <= size) text += unit;
        text.append(size - text.size(), '\n');
        std::ofstream(root_ / file, std::ios::binary) << text;
        std::ofstream(root_ / "filel0.lst", std::ios::binary) << "map1-1.dat\n";
    }
    ~FileAtItsLimit() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// Reads the file with `read` on every iteration, and reports the most extra
// memory one reading held.
void measure(benchmark::State& state, const std::string& file, const std::string& unit,
             const std::function<void(platform::headless::Headless&)>& read) {
    const FileAtItsLimit folder(file, unit, platform::GameFolder::sizeLimitFor(file).bytes);
    platform::headless::Headless h{folder.root()};
    read(h);  // the windows it needs are made before anything is counted
    int64_t mostExtra = 0;
    for (auto _ : state) {
        const int64_t before = gHeld.load();
        gMostHeld.store(before);
        read(h);
        mostExtra = std::max(mostExtra, gMostHeld.load() - before);
    }
    state.counters["peak_extra_MB"] = static_cast<double>(mostExtra) / (1024.0 * 1024.0);
}

void BM_RoomFileAtItsLimit(benchmark::State& state) {
    measure(state, "levels/map1-2.dat", "\n", [](platform::headless::Headless& h) {
        std::string error;
        benchmark::DoNotOptimize(h.form<Mygame>().loadRoom("map1-2.dat", error));
    });
}
BENCHMARK(BM_RoomFileAtItsLimit)->Unit(benchmark::kMillisecond);

void BM_GreetingAtItsLimit(benchmark::State& state) {
    measure(state, "char/shop.sph", "\n", [](platform::headless::Headless& h) {
        benchmark::DoNotOptimize(
            korvath::parseGreeting(h.app().folder().readText("\\char\\shop.sph").value()));
    });
}
BENCHMARK(BM_GreetingAtItsLimit)->Unit(benchmark::kMillisecond);

void BM_AnswerFileAtItsLimit(benchmark::State& state) {
    // Records of no keyword and no lines: three bytes each.
    measure(state, "char/shop2.sph", "\n0\n", [](platform::headless::Headless& h) {
        benchmark::DoNotOptimize(korvath::parseAnswerFile(
            h.app().folder().readText("\\char\\shop2.sph").value(), "shop2.sph"));
    });
}
BENCHMARK(BM_AnswerFileAtItsLimit)->Unit(benchmark::kMillisecond);

void BM_FileListAtItsLimit(benchmark::State& state) {
    // NEW GAME reads and checks both lists whole before it copies anything;
    // a list of blank lines names no room, so nothing is copied.
    measure(state, "mainlst.lst", "\n", [](platform::headless::Headless& h) {
        benchmark::DoNotOptimize(restoreWorkingRooms(h.app().folder()));
    });
}
BENCHMARK(BM_FileListAtItsLimit)->Unit(benchmark::kMillisecond);

void BM_SaveTableAtItsLimit(benchmark::State& state) {
    measure(state, "saves.drr", "\n", [](platform::headless::Headless& h) {
        std::string note;
        benchmark::DoNotOptimize(readSaveTable(h.app().folder(), note));
    });
}
BENCHMARK(BM_SaveTableAtItsLimit)->Unit(benchmark::kMillisecond);

void BM_InventoryListAtItsLimit(benchmark::State& state) {
    measure(state, "invlist.dat", "\n", [](platform::headless::Headless& h) {
        benchmark::DoNotOptimize(readInventoryList(h.app().folder()));
    });
}
BENCHMARK(BM_InventoryListAtItsLimit)->Unit(benchmark::kMillisecond);

}  // namespace
