// The start of the game: a start refused because another game plays on the
// folder touches nothing of that game's, however it reached the folder; one
// that is not refused makes the folder ready and undoes a crashed change.
#include "platform/gamestart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>

#include "platform/batchjournal.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using platform::FolderLock;
using testing_support::filesBelow;
using testing_support::TempDir;

namespace {

const fs::path kInstalledData = "../share/games/korvath";

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An installed game: its binary, and a data folder with a save table.
void writeInstalled(const fs::path& root) {
    writeFile(root / "prefix/bin/korvath", "binary");
    writeFile(root / "prefix/share/games/korvath/saves.drr", "installed table");
}

// What a running game has under way in the folder it writes: a batch in the
// middle of its renames (its journal stands, "map1-1.dat" holds its new
// contents, "map1-2.dat" still its old ones, both old files kept) and, beside
// it, a single room being written.
void plantWorkUnderWay(const fs::path& root) {
    const std::string tmp1 = "map1-1.dat.tmp-0123456789abcdef",
                      old1 = "map1-1.dat.old-0123456789abcdef",
                      tmp2 = "map1-2.dat.tmp-fedcba9876543210",
                      old2 = "map1-2.dat.old-fedcba9876543210";
    writeFile(root / "levels" / "map1-1.dat", "new room 1");
    writeFile(root / "levels" / old1, "old room 1");
    writeFile(root / "levels" / "map1-2.dat", "old room 2");
    writeFile(root / "levels" / tmp2, "new room 2");
    writeFile(root / "levels" / old2, "old room 2");
    writeFile(root / "levels" / "map1-3.dat.tmp-00112233445566ff", "a room being written");
    const auto journal = platform::formatJournal({
        {"levels/map1-1.dat", "levels/" + tmp1, "levels/" + old1},
        {"levels/map1-2.dat", "levels/" + tmp2, "levels/" + old2},
    });
    ASSERT_TRUE(journal);
    writeFile(root / std::string(platform::kJournalName), *journal);
}

// After the crashed batch is undone: every room old, nothing left beside it.
const std::map<std::string, std::string> kUndone = {
    {"levels/map1-1.dat", "old room 1"},
    {"levels/map1-2.dat", "old room 2"},
};

// A build's staged folder and an installed game's player's folder, each with
// work of a running game under way; the second start, by every name of the
// folder, is refused and leaves it all as it was. Once the first game has
// ended, a start undoes the batch and sweeps the leftovers: what the refused
// start would have done, had it not been refused.
TEST(GameStart, ARefusedStartTouchesNothingOfTheRunningGame) {
    TempDir tree;
    const fs::path root = tree.path();
    // A build.
    writeFile(root / "build/game/mainlst.lst", "map1-1.mst\n");
    plantWorkUnderWay(root / "build/game");
    fs::create_directory_symlink(root / "build/game", root / "build/link");
    // An installed game whose player's folder lacks the save table.
    writeInstalled(root);
    writeFile(root / "prefix/share/games/korvath/levels/map1-1.dat", "installed room");
    fs::create_directories(root / "prefix/share/games/korvath/saves");
    plantWorkUnderWay(root / "xdg/korvath");
    fs::create_directories(root / "xdg/korvath/saves");
    fs::create_directory_symlink(root / "xdg", root / "xdg-link");

    struct Start {
        const char* what;
        fs::path program;
        fs::path user;
        fs::path folder;  // the folder the game writes
    } starts[] = {
        {"a build", root / "build/game", {}, root / "build/game"},
        {"a build through a link", root / "build/link", {}, root / "build/game"},
        {"an installed game", root / "prefix/bin", root / "xdg/korvath", root / "xdg/korvath"},
        {"an installed game through a link", root / "prefix/bin", root / "xdg-link/korvath",
         root / "xdg/korvath"},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        const auto before = filesBelow(s.folder);
        {
            const FolderLock running(s.folder);
            ASSERT_TRUE(running.held());
            std::string refusal;
            EXPECT_FALSE(platform::startGame(s.program, kInstalledData, s.user, &refusal));
            EXPECT_EQ(refusal, "Korvath is already running with the game folder " +
                                   (s.user.empty() ? s.program : s.user).string() + ".");
            EXPECT_EQ(filesBelow(s.folder), before);
        }
        // The running game ended without finishing (as a crash would).
        std::string refusal;
        auto game = platform::startGame(s.program, kInstalledData, s.user, &refusal);
        ASSERT_TRUE(game) << refusal;
        EXPECT_TRUE(game->lock.held());
        EXPECT_NE(game->undone.find("map1-1.dat"), std::string::npos) << game->undone;
        auto after = filesBelow(s.folder);
        for (const auto& [file, text] : kUndone) {
            EXPECT_EQ(after[file], text) << file;
            after.erase(file);
        }
        if (s.user.empty()) {
            EXPECT_EQ(after, (std::map<std::string, std::string>{{"mainlst.lst", "map1-1.mst\n"}}));
        } else {
            EXPECT_EQ(after, (std::map<std::string, std::string>{{"saves.drr", "installed table"}}))
                << "the player's folder completed";
        }
        // The first start's links lead to the same folder: set the work up
        // again for the next start.
        plantWorkUnderWay(s.folder);
    }
}

// What an earlier release used as its lock files, "korvath.lock" in a build's
// folder and beside the player's folder, can no longer hang or refuse a start,
// whatever it has become.
TEST(GameStart, NothingAtTheOldLockFilesNamesStopsAStart) {
    TempDir tree;
    const fs::path root = tree.path();
    writeFile(root / "build/game/levels/map1-1.dat", "room");
    writeInstalled(root);
    fs::create_directories(root / "xdg");
    ASSERT_EQ(::mkfifo((root / "build/game/korvath.lock").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((root / "xdg/korvath.lock").c_str(), 0644), 0);
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / "build/game/levels/korvath.lock");

    std::string refusal;
    auto build = platform::startGame(root / "build/game", kInstalledData, {}, &refusal);
    EXPECT_TRUE(build && build->lock.held()) << refusal;
    auto installed =
        platform::startGame(root / "prefix/bin", kInstalledData, root / "xdg/korvath", &refusal);
    EXPECT_TRUE(installed && installed->lock.held()) << refusal;
}

// Refusals that are not about another game: they say why, and that the game
// cannot start.
TEST(GameStart, ACannotStartSaysWhy) {
    TempDir tree;
    const fs::path root = tree.path();
    writeInstalled(root);
    writeFile(root / "xdg/blocked", "a file where the player's folder would be");
    struct Case {
        const char* what;
        fs::path program, user;
        std::string says;
    } cases[] = {
        {"no data folder", root / "lonely", root / "xdg/korvath",
         "The game's data folder \"" + (root / "share/games/korvath").string() + "\" is missing"},
        {"the player's folder in the data", root / "prefix/bin",
         root / "prefix/share/games/korvath", "are one folder, or one lies inside the other"},
        {"no player's folder to be made", root / "prefix/bin", root / "xdg/blocked",
         (root / "xdg/blocked").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = filesBelow(root);
        std::string refusal;
        EXPECT_FALSE(platform::startGame(c.program, kInstalledData, c.user, &refusal));
        EXPECT_EQ(refusal.rfind("Korvath cannot start.\n\n", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
        EXPECT_EQ(filesBelow(root), before);
    }
}

}  // namespace
