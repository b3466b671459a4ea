// Timers: quantum, phase, coalescing, re-timing, order, unloaded windows.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "support/tempdir.h"

using namespace platform;

namespace {

class Ticker final : public Form {
public:
    explicit Ticker(App& app) : Form(app, "Ticker") {
        A.Tick = [this] {
            ticks.push_back("A@" + std::to_string(this->app().scheduler().nowMs()));
        };
        B.Tick = [this] {
            ticks.push_back("B@" + std::to_string(this->app().scheduler().nowMs()));
        };
    }
    std::vector<std::string> ticks;
    int aInterval = 100, bInterval = 100;
    Timer A{*this}, B{*this};

private:
    void design() override {
        A.setInterval(aInterval);
        A.setEnabled(true);
        B.setInterval(bInterval);
        B.setEnabled(true);
    }
};

class TimerTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    headless::Headless h{dir.path()};
    Ticker& t = h.form<Ticker>();
    void start() {
        h.app().dispatch([&] { t.show(); });
    }
};

TEST_F(TimerTest, SameMomentTicksFireInCreationOrder) {
    start();
    h.advance(250);
    EXPECT_EQ(t.ticks, (std::vector<std::string>{"A@100", "B@100", "A@200", "B@200"}));
}

TEST_F(TimerTest, IntervalsRoundUpToTheQuantum) {
    h.app().scheduler().setQuantum(Scheduler::kDesktopQuantum);
    t.aInterval = 1;   // fires 64 times a second
    t.bInterval = 20;  // two quanta: every 31.25 ms
    start();
    h.advance(1000);
    const auto count = [&](char which) {
        return std::count_if(t.ticks.begin(), t.ticks.end(),
                             [&](const std::string& s) { return s[0] == which; });
    };
    EXPECT_EQ(count('A'), 64);
    EXPECT_EQ(count('B'), 32);
}

TEST_F(TimerTest, EnablingAnEnabledTimerKeepsItsPhaseAndANewIntervalAppliesFromTheNextTick) {
    start();
    h.advance(60);
    t.A.setEnabled(true);  // already on: no restart
    t.A.setInterval(30);   // next tick stays at 100, then every 30
    t.B.setEnabled(false);
    h.advance(90);
    EXPECT_EQ(t.ticks, (std::vector<std::string>{"A@100", "A@130"}));

    // Switched off and on again, a timer counts a whole interval from then.
    t.ticks.clear();
    h.advance(15);  // now 165; A ticked at 160
    t.A.setEnabled(false);
    t.A.setEnabled(true);
    h.advance(30);
    EXPECT_EQ(t.ticks, (std::vector<std::string>{"A@160", "A@195"}));
}

TEST_F(TimerTest, LateTicksAreCoalesced) {
    start();
    t.B.setEnabled(false);
    // A stall: the clock jumps far past several periods at once.
    h.app().scheduler().setNow(450 * 1000);
    h.app().runDue();
    EXPECT_EQ(t.ticks, std::vector<std::string>{"A@450"});
    t.ticks.clear();
    h.advance(100);  // the phase is kept: next at 500
    EXPECT_EQ(t.ticks, std::vector<std::string>{"A@500"});
}

TEST_F(TimerTest, TimersOfAnUnloadedWindowNeverFire) {
    start();
    h.app().dispatch([&] { h.app().ensureLoaded<Ticker>(); });
    h.advance(50);
    // Another window keeps the run going while the ticker is closed.
    struct Keeper final : Form {
        explicit Keeper(App& app) : Form(app, "Keeper") {}
        void design() override {}
    };
    h.app().dispatch([&] {
        h.app().show<Keeper>();
        t.unload();
    });
    t.A.setEnabled(true);
    t.B.setInterval(10);
    h.advance(500);
    EXPECT_TRUE(t.ticks.empty());
}

}  // namespace
