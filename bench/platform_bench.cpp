// How much one second of the play window's clock costs: two dozen timers,
// the fastest at 1 ms, firing on the desktop's 1/64 s quantum.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/headless/headless.h"
#include "platform/listitems.h"

using namespace platform;

namespace {

class Busy final : public Form {
public:
    explicit Busy(App& app) : Form(app, "Busy") {
        // Each timer's Tick adds one to the shared `ticks`, so after a run it holds the firings of
        // all 22 timers together.
        for (auto& t : timers) t.Tick = [this] { ++ticks; };
    }
    long ticks = 0;
    std::array<Timer, 22> timers{
        Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this},
        Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this},
        Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this},
        Timer{*this}, Timer{*this}, Timer{*this}, Timer{*this}};

private:
    void design() override {
        // One interval in milliseconds per timer, matched by index; three are 1 ms, the fastest.
        const int intervals[] = {100, 20, 50,  500, 20,  50, 100, 100, 20, 50,  100,
                                 20,  50, 100, 1,   100, 75, 100, 100, 1,  100, 1};
        for (size_t i = 0; i < timers.size(); ++i) {
            timers[i].setInterval(intervals[i]);
            timers[i].setEnabled(true);
        }
    }
};

void BM_OneSecondOfTimers(benchmark::State& state) {
    headless::Headless h{std::filesystem::temp_directory_path()};
    h.app().scheduler().setQuantum(Scheduler::kDesktopQuantum);
    auto& f = h.form<Busy>();
    h.app().dispatch([&] { f.show(); });
    // Each iteration moves the headless clock on by 1000 ms, one game-second of every timer that
    // falls due.
    for (auto _ : state) h.advance(1000);
    // Keeps the tick total observed, so the counting in the Tick handlers is not dropped.
    benchmark::DoNotOptimize(f.ticks);
}
BENCHMARK(BM_OneSecondOfTimers);

void BM_ListItemsOfARoomFile(benchmark::State& state) {
    std::string text = "town\n0\n240\n5760\n240\n8760\n";
    // 25 object records of four lines each (sprite, kind, top, left), as a room file holds them
    // after its header.
    for (int i = 0; i < 25; ++i) text += "rat\nhostile\n1080\n6840\n";
    for (auto _ : state) benchmark::DoNotOptimize(splitListItems(text));
}
BENCHMARK(BM_ListItemsOfARoomFile);

}  // namespace
