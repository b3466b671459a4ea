// Windows: loading, activation, unloading, control arrays.
#include <gtest/gtest.h>

#include "platform/controlarray.h"
#include "platform/headless/headless.h"
#include "support/tempdir.h"

using namespace platform;

namespace {

// Shared log of handler calls, cleared before each FormTest; the tests compare its exact order, so
// every handler appends one fixed string.
std::vector<std::string> journal;

// Declared ahead so First's Open handler can name Second before its definition.
class Second;

class First final : public Form {
public:
    explicit First(App& app) : Form(app, "First") {
        Tick.Tick = [] { journal.push_back("First.tick"); };
        // After unloading its own window, this handler keeps touching members; the unload test
        // checks that this neither reloads the window nor starts Tick again.
        Close.Click = [this] {
            journal.push_back("Close.begin");
            unload();
            // The handler goes on after its own window has gone.
            Pic.Left = 1234;
            Tick.setEnabled(true);
            journal.push_back("Close.end");
        };
        Open.Click = [this] {
            this->app().show<Second>();
            journal.push_back("Open.end");
        };
    }
    // A plain member rather than a control: unload and reload leave it alone, while controls get
    // their design() values back (clicks stays 7, Caption1 returns to "design").
    int clicks = 0;  // a field: lives for the run
    Image Pic{*this};
    Label Caption1{*this};
    Timer Tick{*this};
    CommandButton Close{*this}, Open{*this};

private:
    // Runs at every load and sets the starting values; after an unload and a new show, Pic.Left is
    // 100 again whatever it held.
    void design() override {
        Caption = "first";
        Pic.Left = 100;
        Caption1.Caption = "design";
        Tick.setInterval(50);
        Tick.setEnabled(true);
    }
    void Form_Load() override { journal.push_back("First.load"); }
    void Form_Activate() override { journal.push_back("First.activate"); }
    void Form_Unload() override { journal.push_back("First.unload"); }
};

class Second final : public Form {
public:
    explicit Second(App& app) : Form(app, "Second") {
        Tick.Tick = [] { journal.push_back("Second.tick"); };
    }
    Timer Tick{*this};

private:
    void design() override {
        Tick.setInterval(10);
        Tick.setEnabled(true);
    }
    void Form_Load() override { journal.push_back("Second.load"); }
    void Form_Activate() override { journal.push_back("Second.activate"); }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    testing_support::TempDir dir;
    headless::Headless h{dir.path()};
    // Members initialize in declaration order, so dir exists before h is built on its path, and h
    // before first is fetched from it.
    First& first = h.form<First>();
};

TEST_F(FormTest, ActivationRunsAfterTheHandlerAndBeforeTheFirstTick) {
    // First's load and activation come from this dispatch. The Open click loads Second inside the
    // handler, but Second activates only after "Open.end", and its 10 ms timer ticks only after
    // that.
    h.app().dispatch([&] { first.show(); });
    h.click(first.Open);
    h.advance(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"First.load", "First.activate", "Second.load",
                                                 "Open.end", "Second.activate", "Second.tick"}));
}

TEST_F(FormTest, ActivationOnlyForVisibleWindowsAndAgainWhenTheWindowAboveCloses) {
    h.app().dispatch([&] {
        first.show();
        h.app().ensureLoaded<Second>();  // loaded, never shown: never activated
    });
    // Second is loaded but hidden, so activating it records nothing; only First.activate, from
    // show, appears.
    h.activate(h.form<Second>());
    EXPECT_EQ(journal, (std::vector<std::string>{"First.load", "Second.load", "First.activate"}));

    journal.clear();
    h.click(first.Open);
    h.close(h.form<Second>());
    EXPECT_EQ(journal, (std::vector<std::string>{"Open.end", "Second.activate", "First.activate"}));

    // Clicking the window that is already active activates nothing.
    journal.clear();
    h.activate(first);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FormTest, UnloadKeepsFieldsRestoresDesignAndIsSafeFromItsOwnHandler) {
    h.app().dispatch([&] { first.show(); });
    first.clicks = 7;
    first.Caption1.Caption = "changed";
    // A second visible window keeps the run going, because the run ends when the last window
    // unloads.
    h.app().dispatch([&] { h.app().show<Second>(); });  // keeps the run alive
    h.click(first.Close);
    EXPECT_FALSE(first.loaded());
    EXPECT_EQ(journal.back(), "Close.end");

    // Nothing done to the closed window brought it back or started its timer.
    journal.clear();
    // 200 ms covers four of First's 50 ms intervals, yet no tick may be logged.
    h.advance(200);
    for (const auto& line : journal) EXPECT_NE(line, "First.tick");
    EXPECT_FALSE(first.loaded());

    h.app().dispatch([&] { first.show(); });
    EXPECT_EQ(first.clicks, 7);
    EXPECT_EQ(first.Caption1.Caption, "design");
    EXPECT_EQ(first.Pic.Left, 100);
}

TEST_F(FormTest, TheRunEndsWhenTheLastWindowUnloadsOrAtOnceOnQuit) {
    h.app().dispatch([&] { first.show(); });
    h.click(first.Close);
    EXPECT_TRUE(h.endedRun());

    testing_support::TempDir other;
    headless::Headless q{other.path()};
    journal.clear();
    q.app().dispatch([&] {
        q.form<First>().show();
        // Quitting in the same dispatch ends the run before First can activate or run its unload
        // handler.
        q.app().quit();
    });
    EXPECT_TRUE(q.endedRun());
    // Nothing ran after QUIT: no activation, no unload handler.
    EXPECT_EQ(journal, std::vector<std::string>{"First.load"});
    q.advance(100);
    EXPECT_EQ(journal, std::vector<std::string>{"First.load"});
}

class Holder final : public Form {
public:
    explicit Holder(App& app) : Form(app, "Holder") {}
    Image Design{*this};
    // Element 0 is Design itself. A loaded element copies Design's current values, including Top
    // changed to 999 after design(), and starts hidden.
    ControlArray<Image> Images{*this, Design};

private:
    void design() override {
        Design.Left = 4440;
        Design.Top = 1080;
        Design.Width = 735;
        Design.Height = 735;
    }
};

TEST(ControlArrayTest, ElementsCopyTheDesignElementStartHiddenAndGoAtUnload) {
    testing_support::TempDir dir;
    headless::Headless h{dir.path()};
    auto& f = h.form<Holder>();
    h.app().dispatch([&] { f.show(); });

    f.Images[0].Top = 999;  // the design element is element 0
    Image& one = f.Images.load(1);
    EXPECT_EQ(one.Left, 4440);
    EXPECT_EQ(one.Top, 999);
    EXPECT_FALSE(one.Visible);
    one.Visible = true;
    f.Images.load(3);
    EXPECT_TRUE(f.Images.exists(3));
    EXPECT_FALSE(f.Images.exists(2));
    // Slot 2 was never loaded: exists() only reports false, while indexing it throws.
    EXPECT_THROW(f.Images[2], std::out_of_range);

    f.Images.unload(1);
    EXPECT_FALSE(f.Images.exists(1));
    EXPECT_FALSE(f.Images.load(1).Visible);  // made again from the design element
    EXPECT_TRUE(f.Images.exists(3));

    // Second is shown first so the run survives f's unload. The unload removes every loaded
    // element, and load() on the closed window then makes nothing.
    h.app().dispatch([&] { h.app().show<Second>(); });
    h.app().dispatch([&] { f.unload(); });
    EXPECT_FALSE(f.Images.exists(1));
    EXPECT_FALSE(f.Images.exists(3));
    f.Images.load(5);  // nothing is made for a closed window
    EXPECT_FALSE(f.Images.exists(5));
}

}  // namespace
