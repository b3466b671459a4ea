// The start of the game: a start refused because another game plays on the
// folder touches nothing of that game's, however it reached the folder; one
// that is not refused makes the folder ready, undoes a crashed change, and
// from then on writes only into the folder it locked, never into the
// installed data.
#include "platform/gamestart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <iostream>
#include <optional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/batchjournal.h"
#include "platform/text.h"
#include "support/child.h"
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

// A build's staged folder, marked as the build's.
void writeBuild(const fs::path& folder) {
    writeFile(folder / "mainlst.lst", "map1-1.mst\n");
    writeFile(folder / platform::kBuildMark, "the build's");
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
    writeBuild(root / "build/game");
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
        EXPECT_EQ(testing_support::lockInChild(s.folder), "busy")
            << "the lock is kept once the start has returned";
        EXPECT_NE(game->undone.find("map1-1.dat"), std::string::npos) << game->undone;
        auto after = filesBelow(s.folder);
        for (const auto& [file, text] : kUndone) {
            EXPECT_EQ(after[file], text) << file;
            after.erase(file);
        }
        if (s.user.empty()) {
            EXPECT_EQ(after, (std::map<std::string, std::string>{
                                 {"mainlst.lst", "map1-1.mst\n"},
                                 {std::string(platform::kBuildMark), "the build's"}}));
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
    writeBuild(root / "build/game");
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
// cannot start, and write nothing. Something other than a folder where the
// game keeps one is told as such before anything is copied.
TEST(GameStart, ACannotStartSaysWhy) {
    TempDir tree;
    const fs::path root = tree.path();
    writeInstalled(root);
    writeFile(root / "prefix/share/games/korvath/levels/map1-1.dat", "installed room");
    fs::create_directories(root / "prefix/share/games/korvath/saves");
    writeFile(root / "xdg/blocked", "a file where the player's folder would be");
    writeFile(root / "xdg2/korvath/saves", "a file where the saves folder would be");
    fs::create_directories(root / "xdg3/korvath");
    ASSERT_EQ(::mkfifo((root / "xdg3/korvath/LEVELS").c_str(), 0644), 0);
    writeFile(root / "other/share/games/korvath", "a file where the data folder would be");
    struct Case {
        const char* what;
        fs::path program, user;
        std::string says;
    } cases[] = {
        {"no data folder", root / "lonely", root / "xdg/korvath",
         "The game's data folder \"" + (root / "share/games/korvath").string() + "\" is missing"},
        {"a file as the data folder", root / "other/bin", root / "xdg/korvath",
         "The game's data folder " + platform::quoted(root / "other/share/games/korvath") +
             " is not a folder."},
        {"the player's folder in the data", root / "prefix/bin",
         root / "prefix/share/games/korvath", "are one folder, or one lies inside the other"},
        {"a file as the player's folder", root / "prefix/bin", root / "xdg/blocked",
         platform::quoted(root / "xdg/blocked") + ", the game folder, is not a folder."},
        {"a file as saves", root / "prefix/bin", root / "xdg2/korvath",
         platform::quoted(root / "xdg2/korvath/saves") +
             ", where the game keeps the player's files, is not a folder."},
        {"a FIFO as levels", root / "prefix/bin", root / "xdg3/korvath",
         platform::quoted(root / "xdg3/korvath/LEVELS") +
             ", where the game keeps the player's files, is not a folder."},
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

// A folder named "levels" beside the installed program is the player's own,
// as is everything else there: the game plays its installed data and leaves
// the program's folder as it is, names of a writer's leftovers and all.
TEST(GameStart, AnInstalledProgramPlaysItsDataWhateverLiesBesideIt) {
    TempDir tree;
    const fs::path root = tree.path(), bin = root / "prefix/bin";
    writeInstalled(root);
    for (const char* file : {"levels/notes.txt", "notes.tmp-20240101", "backup.old-1-2",
                             "tools/run.tmp-42", "levels/map1-1.dat.tmp-0123456789abcdef"})
        writeFile(bin / file, "the player's own");
    const auto before = filesBelow(bin);

    std::string refusal;
    auto game = platform::startGame(bin, kInstalledData, root / "xdg/korvath", &refusal);
    ASSERT_TRUE(game) << refusal;
    EXPECT_EQ(game->place.data, root / "prefix/share/games/korvath");
    EXPECT_EQ(game->place.folder.root(), root / "xdg/korvath");
    EXPECT_EQ(game->place.folder.readText("saves.drr"), "installed table");
    EXPECT_EQ(filesBelow(bin), before);
    EXPECT_EQ(testing_support::lockInChild(bin), "held") << "the program's folder is not locked";
}

// Makes this process the only one to see the mounts it makes from now on;
// false when the system does not let it.
bool mountsOfItsOwn() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0 ? ::unshare(CLONE_NEWNS) != 0 : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    if (uid != 0) {
        // Root in a namespace of its own, to mount; the files stay the user's.
        auto put = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            return bool(out << text << std::flush);
        };
        put("/proc/self/setgroups", "deny");
        if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Every folder the game writes leads nowhere into the installed data, by a
// link or by a bind mount: the player's folder, the data home it is made in,
// and its "levels" and "saves", also where a folder of the data is itself a
// link elsewhere. Where one does, the start is refused before it makes,
// completes or undoes anything (a crashed batch's journal names a file
// there), and nothing is written. A link to anywhere else (saves on another
// disk) is the player's affair.
TEST(GameStart, AFolderThatLeadsIntoTheInstalledDataStopsTheStart) {
    TempDir tree;
    const fs::path root = tree.path(), data = root / "prefix/share/games/korvath";
    writeInstalled(root);
    writeFile(data / "levels/map1-1.dat", "installed room");
    writeFile(data / "levels/older/map1-1.dat", "an older installed room");
    writeFile(data / "saves/map1-1.s1", "installed slot");
    fs::create_directories(root / "other-disk/saves");
    // A folder of the data that is itself a link, to another disk.
    fs::create_directories(root / "music-disk/music");
    fs::create_directory_symlink(root / "music-disk/music", data / "music");
    enum How { Link, Mount };
    enum Refusal { None, WrittenFolder, PlayersFolder };
    struct Case {
        const char* what;
        How how;
        std::string at;  // the folder linked or mounted, in the data home
        fs::path to;     // where it leads
        Refusal refusal;
    } cases[] = {
        {"levels linked to the data's levels", Link, "korvath/levels", data / "levels",
         WrittenFolder},
        {"saves linked to the data's saves", Link, "korvath/saves", data / "saves", WrittenFolder},
        {"levels in another spelling", Link, "korvath/LEVELS", data / "levels", WrittenFolder},
        {"levels linked to the data folder itself", Link, "korvath/levels", data, WrittenFolder},
        {"saves linked into a folder of the data", Link, "korvath/saves", data / "levels/older",
         WrittenFolder},
        {"levels linked where a folder of the data leads", Link, "korvath/levels",
         root / "music-disk/music", WrittenFolder},
        {"the data's levels mounted over the player's", Mount, "korvath/levels", data / "levels",
         WrittenFolder},
        {"the data folder mounted over the player's saves", Mount, "korvath/saves", data,
         WrittenFolder},
        {"a folder of the data mounted as the player's folder", Mount, "korvath", data / "levels",
         PlayersFolder},
        {"a folder of the data mounted as the data home", Mount, "", data / "levels",
         PlayersFolder},
        {"saves on another disk", Link, "korvath/saves", root / "other-disk/saves", None},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path home = root / ("xdg" + std::to_string(++n)), user = home / "korvath";
        const fs::path folder = (home / c.at).lexically_normal();
        // A file of the folder as a crashed batch's journal names it: a new
        // file, removed again when the batch is undone.
        writeFile(c.to / "victim.dat", "not the game's to remove");
        if (c.at.starts_with("korvath/")) {
            const std::string name = c.at.substr(8);
            const auto journal = platform::formatJournal(
                {{name + "/victim.dat", name + "/victim.dat.tmp-0123456789abcdef", ""}});
            ASSERT_TRUE(journal);
            writeFile(user / std::string(platform::kJournalName), *journal);
        }
        fs::create_directories(c.how == Link ? folder.parent_path() : folder);
        if (c.how == Link) fs::create_directory_symlink(c.to, folder);
        const auto before = filesBelow(root);

        const std::string said = testing_support::inChild([&] {
            if (c.how == Mount && (!mountsOfItsOwn() || ::mount(c.to.c_str(), folder.c_str(),
                                                                nullptr, MS_BIND, nullptr) != 0))
                return std::string("(no bind mount here)");
            std::string refusal;
            return platform::startGame(root / "prefix/bin", kInstalledData, user, &refusal)
                       ? std::string("started")
                       : refusal;
        });
        if (said == "(no bind mount here)") {
            std::cout << "[  SKIPPED ] " << c.what << ": this system mounts nothing for a test\n";
            continue;
        }
        if (c.refusal == None) {
            EXPECT_EQ(said, "started");
            EXPECT_FALSE(fs::exists(c.to / "victim.dat")) << "the batch was undone";
            EXPECT_TRUE(fs::exists(c.to / "map1-1.s1")) << "the folder was completed";
            continue;
        }
        const std::string says =
            c.refusal == WrittenFolder
                ? "The folder " + platform::quoted(folder) +
                      ", where the game keeps the player's files, is a folder of the game's data "
                      "folder " +
                      platform::quoted(data)
                : "The player's folder " + platform::quoted(user) + " and the game's data folder " +
                      platform::quoted(data) + " are one folder, or one lies inside the other";
        EXPECT_EQ(said.rfind("Korvath cannot start.\n\n" + says, 0), 0u) << said;
        EXPECT_EQ(filesBelow(root), before);
        EXPECT_FALSE(fs::exists(c.to / "korvath")) << "a player's folder made in the data";
    }
}

// Folders are told apart by their device and inode together: a data folder
// at the root of one disk and a data home at the root of another (two roots
// with one inode number) are two folders, and the game starts and writes.
TEST(GameStart, TheDataIsToldApartFromAnotherDiskByItsDevice) {
    TempDir tree;
    const fs::path root = tree.path(), data = root / "prefix/share/games/korvath";
    writeFile(root / "prefix/bin/korvath", "binary");
    fs::create_directories(data);
    fs::create_directories(root / "xdg");
    const std::string said = testing_support::inChild([&] {
        if (!mountsOfItsOwn() ||
            ::mount("korvath-data", data.c_str(), "tmpfs", 0, "size=1m") != 0 ||
            ::mount("korvath-home", (root / "xdg").c_str(), "tmpfs", 0, "size=1m") != 0)
            return std::string("(no mount here)");
        writeFile(data / "levels/map1-1.dat", "installed room");
        writeFile(data / "saves.drr", "installed table");
        const auto a = platform::folderId(data), b = platform::folderId(root / "xdg");
        if (!a || !b || a->inode != b->inode) return std::string("(inode numbers differ here)");
        std::string refusal;
        auto game = platform::startGame(root / "prefix/bin", kInstalledData, root / "xdg/korvath",
                                        &refusal);
        if (!game) return refusal;
        std::string error;
        if (!game->place.folder.writeText("\\levels\\map1-1.dat", "the potion taken", &error))
            return error;
        return game->place.folder.readText("\\levels\\map1-1.dat").value_or("(unread)");
    });
    if (said.starts_with("(no mount") || said.starts_with("(inode numbers")) {
        std::cout << "[  SKIPPED ] " << said << "\n";
        return;
    }
    EXPECT_EQ(said, "the potion taken");
}

// A link on the way to a folder the game writes that leads nowhere (to a
// disk that is not mounted, also above the player's folder, a folder gone,
// round in a loop, a file) is named, with where it leads, rather than "File
// exists" or the player's folder; the player's folder a link into
// the installed data is named as the cause. A player's folder moved to
// another disk, a link to it left at its name, plays and is written.
TEST(GameStart, ALinkThatLeadsNowhereIsNamed) {
    TempDir tree;
    const fs::path root = tree.path(), data = root / "prefix/share/games/korvath";
    writeInstalled(root);
    writeFile(data / "levels/map1-1.dat", "installed room");
    fs::create_directories(data / "saves");
    fs::create_directories(root / "other-disk/korvath");
    writeFile(root / "a-file", "not a folder");
    enum Says { NotThere, Loop, NotAFolder, IntoData, Plays };
    struct Case {
        const char* what;
        std::string at;  // the link, in the data home
        fs::path to;     // where it leads
        Says says;
    } cases[] = {
        {"the player's folder on a disk not mounted", "korvath", root / "disk/korvath", NotThere},
        {"the data home on a disk not mounted", "", root / "disk/share", NotThere},
        {"saves a link to a file", "korvath/saves", root / "a-file", NotAFolder},
        {"levels on a disk not mounted", "korvath/levels", root / "disk/levels", NotThere},
        {"saves on a disk not mounted", "korvath/saves", root / "disk/saves", NotThere},
        {"saves round in a loop", "korvath/saves", "saves", Loop},
        {"levels round in a loop of two", "korvath/levels", "round", Loop},
        {"the player's folder a link into the data", "korvath", data / "levels", IntoData},
        {"the player's folder moved to another disk", "korvath", root / "other-disk/korvath",
         Plays},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path home = root / ("xdg" + std::to_string(++n)), user = home / "korvath";
        const fs::path link = c.at.empty() ? home : home / c.at;
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(c.to, link);
        if (c.to == "round") fs::create_directory_symlink("levels", link.parent_path() / "round");
        const auto before = filesBelow(root);

        std::string refusal;
        auto game = platform::startGame(root / "prefix/bin", kInstalledData, user, &refusal);
        if (c.says == Plays) {
            ASSERT_TRUE(game) << refusal;
            EXPECT_TRUE(game->place.folder.writeText("\\levels\\map1-1.dat", "the potion taken"));
            EXPECT_EQ(platform::readWholeFile(c.to / "levels/map1-1.dat"), "the potion taken");
            continue;
        }
        EXPECT_FALSE(game);
        const std::string why =
            c.says == IntoData
                ? "The player's folder " + platform::quoted(user) + " is a link to " +
                      platform::quoted(c.to) +
                      ", which is, or lies inside, a folder of the game's data folder " +
                      platform::quoted(data) +
                      ": the game would write into its own data. Make it a folder of its own."
                : "The folder " + platform::quoted(link) + " is a link to " +
                      platform::quoted(c.to) +
                      (c.says == Loop         ? ", which leads round in a loop."
                       : c.says == NotAFolder ? ", which is not a folder."
                                              : ", which is not there.");
        EXPECT_EQ(refusal, "Korvath cannot start.\n\n" + why);
        EXPECT_EQ(filesBelow(root), before);
    }
}

// A game writes only into the folder it locked, and never into the installed
// data. Once that folder is moved or deleted, or another game has made a new
// one at its name, or a build's folder was moved and staged anew, whatever
// the running game writes is refused, saying why, and nothing is written:
// not into the folder now at the name, nor into the one it locked. So is a
// write through a link into the data put in the way while the game runs.
TEST(GameStart, AFolderGoneFromUnderARunningGameIsWrittenNoMore) {
    enum Fate { Moved, Deleted, Replaced, Restaged, LinkedIntoData };
    for (Fate fate : {Moved, Deleted, Replaced, Restaged, LinkedIntoData}) {
        const char* what[] = {"moved", "deleted", "replaced", "a build's moved and staged anew",
                              "levels swapped for a link into the data"};
        SCOPED_TRACE(what[fate]);
        TempDir tree;
        const fs::path root = tree.path(), data = root / "prefix/share/games/korvath";
        const bool build = fate == Restaged;
        const fs::path program = build ? root / "build/game" : root / "prefix/bin";
        const fs::path folderName = build ? program : root / "xdg/korvath";
        writeInstalled(root);
        writeFile(data / "levels/map1-1.dat", "installed room");
        writeFile(data / "levels/map1-1.da1", "a later version");
        if (build) {
            writeBuild(program);
            writeFile(program / "levels/map1-1.da1", "a later version");
        }
        std::string refusal;
        auto first = platform::startGame(program, kInstalledData, folderName, &refusal);
        ASSERT_TRUE(first) << refusal;
        const platform::GameFolder& folder = first->place.folder;
        ASSERT_TRUE(folder.writeText("\\levels\\map1-1.dat", "the potion taken"));

        if (fate == Moved || fate == Restaged) fs::rename(folderName, root / "moved");
        if (fate == Deleted || fate == Replaced) fs::remove_all(folderName);
        if (fate == Restaged) writeBuild(program);
        if (fate == LinkedIntoData) {
            fs::rename(folderName / "levels", root / "levels-away");
            fs::create_directory_symlink(data / "levels", folderName / "levels");
        }
        // Another game started on a new folder at the name.
        const auto second = fate == Replaced || fate == Restaged
                                ? platform::startGame(program, kInstalledData, folderName, &refusal)
                                : std::optional<platform::StartedGame>();
        ASSERT_EQ(bool(second), fate == Replaced || fate == Restaged) << refusal;
        const auto before = filesBelow(root);

        const std::string says =
            fate == LinkedIntoData
                ? "the folder " + platform::quoted(folderName / "levels") +
                      " is a folder of the game's data folder " + platform::quoted(data) +
                      " or lies inside one, reached through a link or a mount, so nothing was "
                      "written"
                : "the game folder " + platform::quoted(folderName) +
                      " was moved or deleted while the game ran, so nothing was written";
        std::string error;
        EXPECT_FALSE(folder.writeText("\\levels\\map1-1.dat", "the room left", &error));
        EXPECT_EQ(error, says);
        error.clear();
        EXPECT_FALSE(folder.copyFile("\\levels\\map1-1.da1", "\\levels\\map1-1.dat", &error));
        EXPECT_EQ(error, says);
        error.clear();
        EXPECT_FALSE(folder.replaceFiles(
            {{"saves.drr", {}, "a saved game"}, {"\\levels\\map1-1.dat", {}, "a new game"}},
            &error));
        EXPECT_EQ(error, says);
        EXPECT_EQ(filesBelow(root), before);
        if (second) {
            EXPECT_TRUE(second->place.folder.writeText("saves.drr", "its own"));
        }
    }
}

// A player's folder that cannot be made says why it cannot, not that it is
// missing: here a data home the player may not write (as an ordinary user,
// for root may write anywhere).
TEST(GameStart, APlayersFolderThatCannotBeMadeSaysWhy) {
    TempDir tree;
    const fs::path root = tree.path();
    writeInstalled(root);
    fs::create_directories(root / "xdg");
    fs::permissions(root / "xdg", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    const fs::path user = root / "xdg/share/korvath";
    const std::string said = testing_support::inChild([&] {
        if (::geteuid() == 0 && ::setuid(65534) != 0) return std::string("(still root)");
        std::string refusal;
        return platform::startGame(root / "prefix/bin", kInstalledData, user, &refusal)
                   ? std::string("started")
                   : refusal;
    });
    EXPECT_EQ(said, "Korvath cannot start.\n\nCannot make the game folder " +
                        platform::quoted(user) + ": Permission denied.");
    EXPECT_FALSE(fs::exists(root / "xdg/share"));
}

// What the player may not reach is named with the system's reason, and
// nothing of his is lost: saves a link to a folder closed to him (another
// user's disk); the installed data behind a folder closed to him (an install
// made under a strict umask); his own levels, which he may write but not
// list, never filled over his rooms; an installed room he may not read,
// which stops the start rather than let it begin with half of them. Played
// as another user than root, whom permissions do not stop.
TEST(GameStart, WhatThePlayerMayNotReachIsNamed) {
    TempDir tree;
    const fs::path root = tree.path();
    const bool asRoot = ::geteuid() == 0;
    constexpr uid_t kPlayer = 65534;
    enum Closed { SavesTarget, AboveTheData, LevelsList, InstalledRoom };
    struct Case {
        const char* what;
        Closed closed;
    } cases[] = {
        {"saves a link to a folder closed to the player", SavesTarget},
        {"a folder above the data closed to the player", AboveTheData},
        {"levels the player may write but not list", LevelsList},
        {"an installed room the player may not read", InstalledRoom},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path game = root / ("case" + std::to_string(++n)),
                       data = game / "prefix/share/games/korvath", user = game / "xdg/korvath";
        writeInstalled(game);
        writeFile(data / "levels/map1-1.dat", "installed room 1");
        writeFile(data / "levels/map1-2.dat", "installed room 2");
        fs::create_directories(data / "saves");
        fs::create_directories(user);
        writeFile(game / "other-disk/saves/map1-1.s1", "another user's slot");
        if (c.closed == SavesTarget)
            fs::create_directory_symlink(game / "other-disk/saves", user / "saves");
        if (c.closed == LevelsList) writeFile(user / "levels/map1-1.dat", "the player's room");
        // The player's data home is his own.
        if (asRoot) {
            ASSERT_EQ(::chown((game / "xdg").c_str(), kPlayer, kPlayer), 0);
            for (const auto& entry : fs::recursive_directory_iterator(game / "xdg")) {
                ASSERT_EQ(::lchown(entry.path().c_str(), kPlayer, kPlayer), 0);
            }
        }
        const fs::path closed = c.closed == SavesTarget    ? game / "other-disk"
                                : c.closed == AboveTheData ? game / "prefix/share/games"
                                : c.closed == LevelsList   ? user / "levels"
                                                           : data / "levels/map1-2.dat";
        const auto open = fs::status(closed).permissions();
        fs::permissions(closed, c.closed == LevelsList
                                    ? fs::perms::owner_write | fs::perms::owner_exec
                                    : fs::perms::none);
        const auto before = filesBelow(game);

        const std::string said = testing_support::inChild([&] {
            if (asRoot && (::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0))
                return std::string("(still root)");
            std::string refusal;
            return platform::startGame(game / "prefix/bin", kInstalledData, user, &refusal)
                       ? std::string("started")
                       : refusal;
        });
        fs::permissions(closed, open);
        const std::string why =
            c.closed == SavesTarget
                ? "The folder " + platform::quoted(user / "saves") + " is a link to " +
                      platform::quoted(game / "other-disk/saves") +
                      ", which cannot be reached: Permission denied."
            : c.closed == AboveTheData
                ? "The game's data folder " + platform::quoted(data) +
                      " cannot be read: the folder " + platform::quoted(closed) +
                      " is closed to this user (Permission denied)."
                : "Cannot read " + platform::quoted(closed) + ".";
        EXPECT_EQ(said, "Korvath cannot start.\n\n" + why);
        if (c.closed == InstalledRoom) {
            EXPECT_FALSE(fs::exists(user / "saves.drr")) << "the start went on";
        } else {
            EXPECT_EQ(filesBelow(game), before);
        }
    }
}

}  // namespace
