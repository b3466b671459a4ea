// A batch cut short by a crash, and the next start. NEW GAME's restore of 20
// rooms and a save of 20 rooms with its table are each killed at every step
// of their writing in turn, in a child process; then a new start on the same
// folder finds every file wholly old or wholly new, the batch all old or all
// new, and nothing of the writers' own left behind. The next start also tidies
// what a crash left before a batch had a journal, touches nothing else, and
// refuses a journal it cannot trust without touching anything.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/batchjournal.h"
#include "platform/gamefolder.h"
#include "support/faultscript.h"
#include "support/tempdir.h"
#include "windows/filelists.h"

namespace {

namespace fs = std::filesystem;
using platform::GameFolder;
using platform::WriteStep;
using testing_support::filesBelow;
using testing_support::TempDir;
using Files = std::map<std::string, std::string>;

constexpr int kRooms = 20;

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// 20 master rooms, 20 working rooms and slot 1 holding an earlier save of
// them, its lists naming them all.
void twentyRooms(const TempDir& dir) {
    std::string masters, working, slot;
    for (int n = 1; n <= kRooms; ++n) {
        masters += "m" + two(n) + ".mst\n";
        working += "w" + two(n) + ".dat\n";
        slot += "w" + two(n) + ".s1\n";
        dir.write("levels/m" + two(n) + ".mst", "master room " + two(n) + "\n");
        dir.write("levels/w" + two(n) + ".dat", "room " + two(n) + " as played\n");
        dir.write("saves/w" + two(n) + ".s1", "room " + two(n) + " as saved before\n");
    }
    dir.write(kMasterList, masters);
    dir.write(kWorkingList, working);
    dir.write(slotList(1), slot);
    dir.write("saves.drr", "the old table\n");
}

struct CrashCase {
    const char* name;
    void (*prepare)(const TempDir&);
    void (*write)(const GameFolder&);
};

void newGame(const TempDir& dir) {
    twentyRooms(dir);
    // Two rooms the player never reached: new files that had none before.
    dir.remove("levels/w19.dat");
    dir.remove("levels/w20.dat");
}

const CrashCase kCases[] = {
    {"NewGame", newGame, [](const GameFolder& f) { restoreWorkingRooms(f); }},
    {"SaveOverSlot1", twentyRooms,
     [](const GameFolder& f) {
         saveSlotRooms(f, 1, {"saves.drr", {}, "the new table\n"});
     }},
};

std::optional<std::string> at(const Files& files, const std::string& name) {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

TEST(Crash, ABatchKilledAtAnyStepIsAllOldOrAllNewAfterTheNextStart) {
    for (const CrashCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Files before, after;
        std::vector<testing_support::WriteStepRecord> steps;
        {
            // In memory: a killed process loses nothing the system already
            // holds, and a disk would flush every file of some 170 runs.
            TempDir dir = TempDir::inMemory();
            c.prepare(dir);
            before = filesBelow(dir.root());
            testing_support::FaultScript script;
            c.write(GameFolder(dir.root()));
            steps = script.steps();
            after = filesBelow(dir.root());
        }
        std::set<std::string> changed;  // the files of the batch
        for (const Files* files : {&before, &after})
            for (const auto& [name, text] : *files)
                if (at(before, name) != at(after, name)) changed.insert(name);
        ASSERT_GE(changed.size(), static_cast<size_t>(kRooms));

        bool journalInPlace = false;
        for (size_t k = 1; k <= steps.size(); ++k) {
            const WriteStep step = steps[k - 1].step;
            SCOPED_TRACE("killed before step " + std::to_string(k) + ": " +
                         testing_support::stepName(step) + " " +
                         steps[k - 1].target.filename().string());
            TempDir dir = TempDir::inMemory();
            c.prepare(dir);
            ASSERT_TRUE(testing_support::crashesAt(static_cast<int>(k),
                                                   [&] { c.write(GameFolder(dir.root())); }));

            std::string undone, error;
            ASSERT_TRUE(GameFolder(dir.root()).recoverInterruptedBatch(&undone, &error)) << error;
            const Files now = filesBelow(dir.root());
            int old = 0;
            for (const auto& [name, text] : now)
                EXPECT_TRUE(at(before, name) == text || at(after, name) == text)
                    << name << " is neither its old nor its new self";
            for (const std::string& name : changed) old += at(now, name) == at(before, name);
            EXPECT_TRUE(old == 0 || old == static_cast<int>(changed.size()))
                << old << " of " << changed.size() << " files of the batch are old";
            EXPECT_EQ(now, old == 0 ? after : before);

            // The player is told exactly when a journal undid the batch.
            EXPECT_EQ(undone.empty(), !journalInPlace) << undone;
            if (!undone.empty()) {
                EXPECT_NE(undone.find("w20."), std::string::npos) << undone;
            }
            if (step == WriteStep::Journal) journalInPlace = true;
            if (step == WriteStep::RemoveJournal) journalInPlace = false;
        }
    }
}

// A tag as the writers make them.
const std::string kTag = "0123456789abcdef";

// What a crash leaves before a batch has a journal, or once it has none any
// more: files of the writers' naming, where the game writes (beside the files
// of the root that it writes, and in "levels" and "saves" in any spelling).
// The next start removes them, and nothing that only looks like them, nor
// anything in another folder or beside another file of the root.
TEST(Crash, TheNextStartRemovesTheWritersLeftoversAndNothingElse) {
    TempDir dir, elsewhere;
    dir.write("levels/map1-1.dat", "room\n");
    const Files kept = {
        {"levels/map1-1.dat", "room\n"},
        {"levels/map1-1.dat.tmp-12a4", "a name the player gave"},
        {"levels/map1-1.dat.old-1234", "a kept file has a batch place"},
        {"levels/map1-1.dat.tmp--1", "no process number"},
        {"levels/map1-1.dat.tmp-0123456789ABCDEF", "upper case"},
        {"levels/map1-1.dat.tmp-0123456789abcde", "15 digits"},
        {"levels/map1-1.dat.new-" + kTag, "another kind"},
        {"levels/.tmp-" + kTag, "no name before it"},
        {"levels/deeper/map1-1.dat.tmp-" + kTag, "two folders down"},
        {"pics/hero.png.tmp-" + kTag, "a folder the game does not write"},
        {"tools/run.tmp-42", "a folder the game does not write"},
        {"notes.tmp-20240101", "a file of the root the game does not write"},
        {"backup.old-1-2", "a file of the root the game does not write"},
        {"map1-1.dat.tmp-" + kTag, "a room file's name, but in the root"},
    };
    const Files leftovers = {
        {"levels/map1-1.dat.tmp-" + kTag, "half a room"},
        {"levels/map1-1.dat.old-fedcba9876543210", "room\n"},
        {"saves/map1-1.s1.tmp-" + kTag, "half a save"},
        {"saves.drr.tmp-" + kTag, "half a table"},
        {"korvath.journal.tmp-" + kTag, "half a journal"},
        {"Saves/map1-1.s2.old-" + kTag, "a save in the other spelling"},
        {"SAVES.DRR.tmp-4242", "half a table in the other spelling"},
        {"invlist.dat.tmp-4242-1", "half an inventory list"},
        {"inv.dat.tmp-" + kTag, "half an inventory"},
        // Earlier releases' naming: the process number, and the place in a batch.
        {"levels/map1-2.dat.tmp-4242", "half a room"},
        {"levels/map1-3.dat.tmp-4242-7", "half a room"},
        {"levels/map1-3.dat.old-4242-7", "room\n"},
    };
    for (const Files* files : {&kept, &leftovers})
        for (const auto& [name, text] : *files) dir.write(name, text);
    fs::create_directory(dir.root() / ("levels/room.dat.tmp-" + kTag));
    const fs::path outside = elsewhere.write("precious.dat", "precious");
    fs::create_symlink(outside, dir.root() / ("levels/link.dat.tmp-" + kTag));

    std::string undone, error;
    ASSERT_TRUE(GameFolder(dir.root()).recoverInterruptedBatch(&undone, &error)) << error;
    EXPECT_EQ(undone, "");
    EXPECT_EQ(filesBelow(dir.root()), kept);
    EXPECT_TRUE(fs::is_directory(dir.root() / ("levels/room.dat.tmp-" + kTag)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.root() / ("levels/link.dat.tmp-" + kTag))));
    EXPECT_EQ(elsewhere.read("precious.dat"), "precious");
}

// A journal the game did not write as it stands is not acted on: no file is
// renamed or removed, inside the game folder or out of it, leftovers and all,
// and the refusal names the journal. A link at the journal's name is not
// followed, even to a journal the game would act on.
TEST(Crash, AJournalThatCannotBeTrustedChangesNothing) {
    const std::string start = "korvath journal 1\n";
    auto entry = [](const std::string& target, const std::string& temporary,
                    const std::string& old) {
        return "file " + target + "\nnew " + temporary + "\n" + old + "\n";
    };
    const std::string good = entry("levels/a.dat", "levels/a.dat.tmp-" + kTag, "none");
    const struct {
        const char* name;
        std::string journal;
        bool throughALink = false;  // written elsewhere, a link to it at the journal's name
    } cases[] = {
        {"out of the folder",
         start + entry("../precious.dat", "../precious.dat.tmp-" + kTag, "none") + "end 1\n"},
        {"an absolute path",
         start + entry("/tmp/precious.dat", "/tmp/precious.dat.tmp-" + kTag, "none") + "end 1\n"},
        {"three names deep",
         start + entry("levels/x/a.dat", "levels/x/a.dat.tmp-" + kTag, "none") + "end 1\n"},
        {"new contents not beside the target",
         start + entry("levels/a.dat", "saves/a.dat.tmp-" + kTag, "none") + "end 1\n"},
        {"a kept file not of the writers' naming",
         start + entry("levels/a.dat", "levels/a.dat.tmp-" + kTag, "old levels/b.dat") + "end 1\n"},
        {"no end", start + good},
        {"a wrong count", start + good + "end 2\n"},
        {"more after the end", start + good + "end 1\nfile x\n"},
        {"no files", start + "end 0\n"},
        {"another header", "korvath journal 2\n" + good + "end 1\n"},
        {"line ends of another system", "korvath journal 1\r\n" + good + "end 1\n"},
        {"too large", start + good + "end 1\n" + std::string(platform::kJournalLimit.bytes, '\n')},
        {"a link to a good journal", start + good + "end 1\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, elsewhere;
        dir.write("levels/a.dat", "room a");
        dir.write("levels/a.dat.tmp-" + kTag, "new a");
        elsewhere.write("precious.dat", "precious");
        if (c.throughALink)
            fs::create_symlink(elsewhere.write("korvath.journal", c.journal),
                               dir.root() / "korvath.journal");
        else
            dir.write("korvath.journal", c.journal);
        const Files before = filesBelow(dir.root());

        std::string undone, error;
        EXPECT_FALSE(GameFolder(dir.root()).recoverInterruptedBatch(&undone, &error));
        EXPECT_NE(error.find((dir.root() / "korvath.journal").string()), std::string::npos)
            << error;
        EXPECT_EQ(undone, "");
        EXPECT_EQ(filesBelow(dir.root()), before);
        EXPECT_EQ(elsewhere.read("precious.dat"), "precious");
    }
}

}  // namespace
