// A batch of replaced files beyond one fault: putting back failing as well,
// a file system without second names for a file, an installed game whose
// old file lies in the read-only folder, and a file named twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gamefolder.h"
#include "support/faultscript.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using platform::GameFolder;
using platform::WriteStep;
using testing_support::FaultScript;
using testing_support::filesBelow;
using testing_support::TempDir;
using testing_support::WriteStepRecord;

// "new.dat" does not exist yet; "a.dat" and "b.dat" do. "b.dat" is a copy.
const std::vector<GameFolder::Replacement> kBatch = {
    {"\\levels\\new.dat", {}, "new new"},
    {"\\levels\\a.dat", {}, "new a"},
    {"\\levels\\b.dat", "\\levels\\b.mst", {}},
};

void writeOld(const TempDir& dir) {
    dir.write("levels/a.dat", "old a");
    dir.write("levels/b.dat", "old b");
    dir.write("levels/b.mst", "new b");
}

bool isRenameOfB(const WriteStepRecord& s) {
    return s.step == WriteStep::Rename && s.target.filename() == "b.dat";
}

// The last rename fails, and so does putting back every file before it: the
// player learns which files hold their new contents and where the old ones
// are, and the old ones are kept there. The journal stays, and the next start
// puts every file back.
TEST(BatchFault, PuttingBackThatFailsTooIsReportedAndFinishedAtTheNextStart) {
    TempDir dir;
    writeOld(dir);
    const auto before = filesBelow(dir.root());
    std::string error;
    bool partlyDone = false;
    {
        FaultScript script([](int, const WriteStepRecord& s) {
            return isRenameOfB(s) || s.step == WriteStep::PutBack ? EIO : 0;
        });
        EXPECT_FALSE(GameFolder(dir.root()).replaceFiles(kBatch, &error, &partlyDone));
    }
    EXPECT_TRUE(partlyDone);
    auto left = filesBelow(dir.root());
    std::string kept;
    for (const auto& [name, text] : left)
        if (name.starts_with("levels/a.dat.old-")) kept = name;
    ASSERT_TRUE(left.contains("korvath.journal"));
    left.erase("korvath.journal");
    EXPECT_EQ(left, (std::map<std::string, std::string>{
                        {"levels/new.dat", "new new"},
                        {"levels/a.dat", "new a"},
                        {kept, "old a"},
                        {"levels/b.dat", "old b"},
                        {"levels/b.mst", "new b"},
                    }));
    for (const std::string& said :
         {std::string("cannot put \"") + (dir.root() / "levels/b.dat").string() + "\" in place",
          "\"" + (dir.root() / "levels/new.dat").string() + "\" (it did not exist before)",
          "\"" + (dir.root() / "levels/a.dat").string() + "\" (its old contents are in \"" +
              (dir.root() / kept).string() + "\")",
          std::string("The game puts them back when it next starts")})
        EXPECT_NE(error.find(said), std::string::npos) << said << "\nin: " << error;

    // No other batch while the journal stands.
    EXPECT_FALSE(GameFolder(dir.root()).replaceFiles(kBatch, &error));
    EXPECT_NE(error.find("not undone yet"), std::string::npos) << error;

    std::string undone;
    EXPECT_TRUE(GameFolder(dir.root()).recoverInterruptedBatch(&undone, &error)) << error;
    EXPECT_EQ(filesBelow(dir.root()), before);
    EXPECT_NE(undone.find("levels/new.dat, levels/a.dat, levels/b.dat"), std::string::npos)
        << undone;
}

// Where a file cannot have a second name, the old file is kept as a copy: a
// batch still goes in whole, and still comes out whole after a fault.
TEST(BatchFault, WithoutSecondNamesTheOldFilesAreKeptAsCopies) {
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "the last rename fails" : "no fault");
        TempDir dir;
        writeOld(dir);
        const auto before = filesBelow(dir.root());
        std::string error;
        {
            FaultScript script([fail](int, const WriteStepRecord& s) {
                if (s.step == WriteStep::KeepOld) return EPERM;
                return fail && isRenameOfB(s) ? EIO : 0;
            });
            EXPECT_EQ(GameFolder(dir.root()).replaceFiles(kBatch, &error), !fail) << error;
        }
        auto expected = before;
        if (!fail) {
            expected["levels/new.dat"] = "new new";
            expected["levels/a.dat"] = "new a";
            expected["levels/b.dat"] = "new b";
        }
        EXPECT_EQ(filesBelow(dir.root()), expected);
    }
}

// An installed game: the file replaced lies only in the read-only data
// folder until the first write puts one into the player's folder. A batch
// that fails takes that new file away again, so the installed one is read.
TEST(BatchFault, AnInstalledGamesFileComesBackFromTheDataFolder) {
    TempDir data, player;
    data.write("levels/a.dat", "installed a");
    writeOld(player);
    player.remove("levels/a.dat");
    const auto before = filesBelow(player.root());
    GameFolder folder(data.root(), player.root());
    std::string error;
    {
        FaultScript script([](int, const WriteStepRecord& s) { return isRenameOfB(s) ? EIO : 0; });
        EXPECT_FALSE(folder.replaceFiles(kBatch, &error));
    }
    EXPECT_EQ(filesBelow(player.root()), before);
    EXPECT_EQ(folder.readText("\\levels\\a.dat"), "installed a");
    EXPECT_NE(error.find("so nothing was changed"), std::string::npos) << error;
}

}  // namespace

// A batch may name one file twice (two list lines naming the same room):
// putting back still leaves it as it was, whether it existed or not.
TEST(BatchFault, AFileNamedTwiceIsPutBackOnce) {
    for (const char* twice : {"\\levels\\new.dat", "\\levels\\a.dat"}) {
        SCOPED_TRACE(twice);
        TempDir dir;
        writeOld(dir);
        const auto before = filesBelow(dir.root());
        std::vector<GameFolder::Replacement> batch = kBatch;
        batch.insert(batch.begin() + 1, {twice, {}, "once more"});
        std::string error;
        bool partlyDone = true;
        {
            FaultScript script(
                [](int, const WriteStepRecord& s) { return isRenameOfB(s) ? EIO : 0; });
            EXPECT_FALSE(GameFolder(dir.root()).replaceFiles(batch, &error, &partlyDone));
        }
        EXPECT_FALSE(partlyDone) << error;
        EXPECT_EQ(filesBelow(dir.root()), before);
    }
}
