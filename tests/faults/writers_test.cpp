// Every writer of the game, made to fail at each of its steps in turn: the
// player leaving a room, a story step, NEW GAME, saving (over a used slot,
// into a free one, freeing one) and loading. Each scenario is played once
// untouched, to learn its steps and the files before and after; then once
// more for every step, with that step failing. Afterwards every file holds
// its whole old or its whole new contents, the files one change replaces
// together are all old or all new, the file whose step failed is old, nothing
// temporary is left (the next start finds nothing to undo or remove), and the
// player was told what failed. A fault once a change is made is not a failed
// write: the player is not told, and the next start tidies what it left.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/faultscript.h"
#include "support/play.h"
#include "support/tempgame.h"
#include "windows/fileform.h"
#include "windows/titleform.h"

namespace {

namespace fs = std::filesystem;
namespace vk = platform::vk;
using platform::headless::Headless;
using testing_support::FaultScript;
using testing_support::filesBelow;
using testing_support::say;
using Files = std::map<std::string, std::string>;

// Where the game tells the player that a write failed.
enum class Told { MessageBox, SaveWindow, Log };

struct WriterCase {
    const char* name;
    const char* fixture;
    void (*prepare)(const TempGame&);  // files the scenario needs besides the fixture's
    void (*setUp)(Headless&);          // play up to the moment before the writing
    void (*act)(Headless&);            // what the player does that writes
    int steps;                         // the steps the writers take in `act`
    std::vector<std::vector<std::string>> together;  // files replaced as one change
    Told told;
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}

void press(Headless& h, platform::Form& form, int key, int times = 1) {
    for (int n = 0; n < times; ++n) h.press(form, key);
}

// ---- The scenarios: play up to the writing (not watched), then the writing.

// The rooms fixture's first room, its potion taken, the hero one step from
// the east door; the step through it writes the room back without the potion.
void nextToTheDoor(Headless& h) {
    Mygame& game = testing_support::openGame(h, "level3");
    press(h, game, vk::Left, 13);
    press(h, game, vk::Up, 12);  // the last step picks the potion up
    ASSERT_EQ(game.objstate[2], "TAKEN");
    press(h, game, vk::Right, 22);
}
void throughTheDoor(Headless& h) {
    h.press(h.form<Mygame>(), vk::Right);
}

// The story fixture with a version of "map1-3.dat" for the first story step.
void withAVersion(const TempGame& f) {
    f.write("levels/map1-3.da1", "the version\n");
    f.write("levels/map1-3.dat", "the room\n");
}
void inTheFirstRoom(Headless& h) {
    testing_support::openGame(h, "level1");
}
// The hero walks into the shopkeeper (the inventory list is written for the
// conversation), says the story word and leaves (the inventory is written
// back); the next story tick copies the version over the room.
void tellTheShopkeeper(Headless& h) {
    Mygame& game = h.form<Mygame>();
    press(h, game, vk::Left, 47);
    for (int n = 0; n < 20 && !h.form<Form2>().visible(); ++n) h.press(game, vk::Up);
    Form2& talk = h.form<Form2>();
    ASSERT_TRUE(talk.visible());
    say(h, talk, "HERO");
    h.click(talk.Command2);
    h.advance(100);
}

void showTitle(Headless& h) {
    h.app().dispatch([&] { h.app().show<titleform>(); });
}
void newGame(Headless& h) {
    h.click(h.form<titleform>().Command3);
}
// LOAD GAME, slot 2.
void loadSlot2(Headless& h) {
    h.click(h.form<titleform>().Command2);
    h.click(h.form<fileform>().Command2);
    h.click(h.form<fileform>().gobutton);
}

// The innkeeper of the story fixture's first room, told "yes": the save window.
void toTheInnkeeper(Headless& h) {
    Mygame& game = testing_support::openGame(h, "level2", "prog13");
    say(h, testing_support::talkTo(h, game, "innk"), "YES");
    ASSERT_TRUE(h.form<fileform>().visible());
}
// Saves into slot `slot`, the description typed after the one it shows.
template <int slot>
void saveInto(Headless& h) {
    fileform& save = h.form<fileform>();
    for (int s = 1; s < slot; ++s) h.click(save.Command2);
    h.type(save.filetxt, " again");
    h.click(save.gobutton);
}
// Slot 1's "EMPTY" saved as it stands: only the table changes.
void freeSlot1(Headless& h) {
    h.click(h.form<fileform>().gobutton);
}

using Together = std::vector<std::vector<std::string>>;
const Together kWorkingRooms{{"levels/map1-1.dat", "levels/map1-2.dat"}};
const Together kSlot2{{"saves/map1-1.s2", "saves/map1-2.s2", "saves.drr"}};
const Together kSlot4{{"saves/map1-1.s4", "saves/map1-2.s4", "saves.drr"}};

// clang-format off
const WriterCase kWriters[] = {
    {"LeavingARoom",      "rooms", nullptr,      nextToTheDoor,  throughTheDoor,    3,  {},            Told::MessageBox},
    {"AStoryStep",        "story", withAVersion, inTheFirstRoom, tellTheShopkeeper, 9,  {},            Told::Log},
    {"NewGame",           "entry", nullptr,      showTitle,      newGame,           14, kWorkingRooms, Told::MessageBox},
    {"SaveOverAUsedSlot", "story", nullptr,      toTheInnkeeper, saveInto<2>,       19, kSlot2,        Told::SaveWindow},
    {"SaveIntoAFreeSlot", "story", nullptr,      toTheInnkeeper, saveInto<4>,       15, kSlot4,        Told::SaveWindow},
    {"FreeingASlot",      "story", nullptr,      toTheInnkeeper, freeSlot1,         3,  {},            Told::SaveWindow},
    {"Load",              "story", nullptr,      showTitle,      loadSlot2,         14, kWorkingRooms, Told::SaveWindow},
};
// clang-format on

// What the player was told, where the writer tells him.
std::string told(Headless& h, Told where) {
    std::string said;
    switch (where) {
        case Told::MessageBox:
            for (const auto& m : h.messages()) said += m.text + "\n";
            break;
        case Told::SaveWindow:
            if (h.form<fileform>().loaded()) said = h.form<fileform>().Statuslbl.Caption;
            break;
        case Told::Log:
            for (const auto& line : h.app().log().lines()) said += line + "\n";
            break;
    }
    return said;
}

struct Played {
    Files before, after;   // every file of the game folder
    Files afterNextStart;  // ... once a new start has tidied it
    std::vector<testing_support::WriteStepRecord> steps;
    std::string told;
    fs::path root;
};

// The scenario on a fresh copy of its fixture; step `failAt` fails (0: none).
Played play(const WriterCase& c, int failAt) {
    TempGame folder(c.fixture);
    if (c.prepare) c.prepare(folder);
    Headless h(folder.root(), programResources());
    h.app().log().setEcho(false);
    c.setUp(h);
    Played run{filesBelow(folder.root()), {}, {}, {}, {}, folder.root()};
    {
        FaultScript script = FaultScript::failing(failAt);
        c.act(h);
        run.steps = script.steps();
    }
    run.after = filesBelow(folder.root());
    run.told = told(h, c.told);
    std::string undone, error;
    EXPECT_TRUE(platform::GameFolder(folder.root()).recoverInterruptedBatch(&undone, &error))
        << error;
    EXPECT_EQ(undone, "") << "a journal was left";
    run.afterNextStart = filesBelow(folder.root());
    return run;
}

std::optional<std::string> at(const Files& files, const std::string& name) {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

class Writer : public ::testing::TestWithParam<WriterCase> {};

TEST_P(Writer, AFaultAtAnyStepLeavesEveryFileWholeAndIsReported) {
    const WriterCase& c = GetParam();
    const Played clean = play(c, 0);
    ASSERT_EQ(clean.steps.size(), static_cast<size_t>(c.steps));
    ASSERT_NE(clean.after, clean.before);
    for (const auto& group : c.together)
        for (const std::string& file : group)
            ASSERT_NE(at(clean.after, file), at(clean.before, file)) << file << " is not written";

    for (int k = 1; k <= c.steps; ++k) {
        const Played run = play(c, k);
        ASSERT_EQ(run.before, clean.before);
        ASSERT_GE(run.steps.size(), static_cast<size_t>(k));
        const auto& failed = run.steps[k - 1];
        const std::string target = failed.target.lexically_relative(run.root).string();
        SCOPED_TRACE("step " + std::to_string(k) + ": " + testing_support::stepName(failed.step) +
                     " " + target);
        if (failed.step == platform::WriteStep::Settle) {
            EXPECT_EQ(run.afterNextStart, clean.after);
            continue;
        }
        EXPECT_EQ(run.afterNextStart, run.after) << "the failed write left files of its own";

        std::set<std::string> names;
        for (const Files* files : {&clean.before, &clean.after, &run.after})
            for (const auto& [name, text] : *files) names.insert(name);
        for (const std::string& name : names) {
            const auto now = at(run.after, name);
            EXPECT_TRUE(now == at(clean.before, name) || now == at(clean.after, name))
                << name << " is neither its old nor its new self";
        }
        for (const auto& group : c.together) {
            int old = 0;
            for (const std::string& file : group)
                old += at(run.after, file) == at(clean.before, file);
            EXPECT_TRUE(old == 0 || old == static_cast<int>(group.size()))
                << old << " of " << group.size() << " files that change together are old";
        }
        EXPECT_EQ(at(run.after, target), at(clean.before, target)) << "the failed write happened";

        EXPECT_NE(run.told.find(failed.target.filename().string()), std::string::npos) << run.told;
        EXPECT_NE(run.told.find(std::strerror(testing_support::realFault(failed.step))),
                  std::string::npos)
            << run.told;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Writer, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
