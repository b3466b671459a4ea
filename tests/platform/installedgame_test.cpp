// An installed game: the data folder is only read; what the game writes lives
// in the player's folder, which every start completes.
#include "platform/installedgame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/faultscript.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using platform::GameFolder;

namespace {

// An installed data folder: masters, versions, working rooms, lists,
// pictures, a save slot's copy and the save table.
void writeData(const testing_support::TempDir& data, const std::string& at = "") {
    for (auto [file, text] : std::map<std::string, std::string>{
             {"levels/map1-1.mst", "master"},
             {"levels/map1-1.dat", "installed room"},
             {"levels/map1-3.da1", "version"},
             {"levels/MAP1-3.DAT", "installed other room"},
             {"mainlst.lst", "map1-1.mst\n"},
             {"pics/map1-3.pic", "picture"},
             {"res/title.png", "design picture"},
             {"saves/map1-1.s1", "slot copy"},
             {"saves.drr", "installed table"},
         })
        data.write(at + file, text);
}

// Reads find the player's copy first, then the installed file; writes go to
// the player's folder, in the spelling of his copy where he has one.
TEST(InstalledGame, ReadsThePlayersCopyFirstAndWritesOnlyThere) {
    testing_support::TempDir data, user;
    writeData(data);
    user.write("Levels/Map1-1.DAT", "player's room");
    user.write("saves.drr", "player's table");
    const auto installed = testing_support::filesBelow(data.path());
    GameFolder folder(data.path(), user.path());
    EXPECT_EQ(folder.root(), user.path());

    struct Read {
        const char* gamePath;
        std::string text;  // empty: not found
    } reads[] = {
        {"\\levels\\map1-1.dat", "player's room"}, {"saves.drr", "player's table"},
        {"\\levels\\map1-1.mst", "master"},        {"\\LEVELS\\map1-3.dat", "installed other room"},
        {"\\pics\\map1-3.pic", "picture"},         {"\\levels\\missing.dat", ""},
        {"\\levels\\..\\saves.drr", ""},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.gamePath);
        EXPECT_EQ(folder.readText(r.gamePath).value_or(""), r.text);
    }

    ASSERT_TRUE(folder.writeText("\\levels\\MAP1-1.dat", "written"));
    ASSERT_TRUE(folder.copyFile("\\levels\\map1-3.da1", "\\levels\\map1-3.dat"));
    ASSERT_TRUE(folder.writeText("invlist.dat", "\n"));
    EXPECT_EQ(user.read("Levels/Map1-1.DAT"), "written");
    EXPECT_EQ(user.read("Levels/map1-3.dat"), "version");
    EXPECT_EQ(folder.readText("\\levels\\map1-3.dat"), "version");
    EXPECT_EQ(user.read("invlist.dat"), "\n");
    // The player's folder has no "saves" folder: a slot copy cannot be made.
    EXPECT_FALSE(folder.copyFile("\\levels\\map1-1.dat", "\\saves\\map1-1.s2"));
    EXPECT_EQ(testing_support::filesBelow(data.path()), installed);
}

// Every start completes the player's folder from the data folder: what is
// missing is copied, what is there is the player's and stays as it is.
TEST(InstalledGame, EveryStartCompletesThePlayersFolder) {
    const std::map<std::string, std::string> copied = {
        {"levels/map1-1.dat", "installed room"},
        {"levels/MAP1-3.DAT", "installed other room"},
        {"saves/map1-1.s1", "slot copy"},
        {"saves.drr", "installed table"},
    };
    auto copiedWith = [&](const std::map<std::string, std::string>& own) {
        auto files = copied;
        for (const auto& [file, text] : own) files[file] = text;
        return files;
    };
    struct Case {
        const char* what;
        std::vector<std::string> folders;          // the player's, before
        std::map<std::string, std::string> files;  // the player's, before
        std::map<std::string, std::string> after;  // empty: as `copied`
    } cases[] = {
        {"the first start", {}, {}, {}},
        {"an empty folder", {"."}, {}, {}},
        {"levels/ lost",
         {"saves"},
         {{"saves.drr", "played table"}, {"saves/map1-1.s1", "played"}},
         copiedWith({{"saves.drr", "played table"}, {"saves/map1-1.s1", "played"}})},
        {"a room lost, half-copied by a start that stopped",
         {},
         {{"levels/map1-1.dat", "played room"}},
         copiedWith({{"levels/map1-1.dat", "played room"}})},
        {"saves/ lost",
         {"levels"},
         {{"levels/map1-1.dat", "played room"}},
         copiedWith({{"levels/map1-1.dat", "played room"}})},
        {"saves.drr lost",
         {},
         {{"saves/map1-1.s2", "player's slot"}, {"invlist.dat", "items"}},
         copiedWith({{"saves/map1-1.s2", "player's slot"}, {"invlist.dat", "items"}})},
        {"the player's own spelling",
         {},
         {{"Levels/Map1-1.DAT", "played room"}, {"SAVES.DRR", "played table"}},
         {{"Levels/Map1-1.DAT", "played room"},
          {"Levels/MAP1-3.DAT", "installed other room"},
          {"saves/map1-1.s1", "slot copy"},
          {"SAVES.DRR", "played table"}}},
        {"a whole folder",
         {},
         copiedWith({{"levels/map1-1.dat", "played"}}),
         copiedWith({{"levels/map1-1.dat", "played"}})},
    };
    testing_support::TempDir data;
    writeData(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir home;
        const fs::path user = home.path() / "share" / "korvath";
        for (const auto& folder : c.folders) fs::create_directories(user / folder);
        for (const auto& [file, text] : c.files) home.write("share/korvath/" + file, text);

        std::string error;
        ASSERT_TRUE(platform::completeUserFolder(data.path(), user, &error)) << error;
        EXPECT_EQ(testing_support::filesBelow(user), c.after.empty() ? copied : c.after);
        EXPECT_EQ(std::distance(fs::directory_iterator(home.path() / "share"), {}), 1)
            << "nothing is made beside the player's folder";
    }

    // The installed "saves" folder may be empty: the player's is made all the same.
    data.remove("saves/map1-1.s1");
    testing_support::TempDir home;
    std::string error;
    ASSERT_TRUE(platform::completeUserFolder(data.path(), home.path() / "korvath", &error))
        << error;
    EXPECT_TRUE(fs::is_directory(home.path() / "korvath" / "saves"));

    // A room that cannot be written into the player's folder (a full disk)
    // stops the completion, naming it: no start begins with half the rooms.
    {
        testing_support::TempDir full;
        const testing_support::FaultScript script(
            [](int, const testing_support::WriteStepRecord& step) {
                return step.target.filename() == "MAP1-3.DAT" ? ENOSPC : 0;
            });
        EXPECT_FALSE(platform::completeUserFolder(data.path(), full.path() / "korvath", &error));
        EXPECT_NE(error.find("MAP1-3.DAT"), std::string::npos) << error;
    }

    // A player's folder that cannot be made: the error says where.
    home.write("blocked", "a file where the folder's parent would be");
    EXPECT_FALSE(
        platform::completeUserFolder(data.path(), home.path() / "blocked" / "korvath", &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

// A program with the build's mark beside it plays that folder in place,
// wherever it was copied; any other plays its installed data, or, with none,
// nothing: a "levels" folder beside it makes no game folder of it.
TEST(InstalledGame, TheProgramsFolderTellsABuildFromAnInstalledGame) {
    testing_support::TempDir tree;
    const std::string mark(platform::kBuildMark);
    tree.write("build/game/levels/map1-1.dat", "staged room");
    tree.write("build/game/" + mark, "the build's");
    writeData(tree, "prefix/share/games/korvath/");
    tree.write("prefix/bin/korvath", "binary");
    const fs::path user = tree.path() / "xdg" / "korvath";
    const fs::path installedData = "../share/games/korvath";
    std::string error;

    // A build: the staged folder beside the binary, read and written in place.
    const auto files = testing_support::filesBelow(tree.path());
    auto build = platform::findGame(tree.path() / "build/game", installedData, user, &error);
    ASSERT_TRUE(build);
    EXPECT_EQ(build->folder.root(), tree.path() / "build/game");
    EXPECT_EQ(build->resources, tree.path() / "build/game/res");
    ASSERT_TRUE(platform::prepareGame(*build, &error)) << error;
    EXPECT_EQ(testing_support::filesBelow(tree.path()), files);

    // A copy of the build's folder one level below an install prefix, where
    // the installed data is found from it too: the copy is played.
    fs::copy(tree.path() / "build", tree.path() / "prefix", fs::copy_options::recursive);
    auto copied = platform::findGame(tree.path() / "prefix/game", installedData, user, &error);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->folder.root(), tree.path() / "prefix/game");
    EXPECT_TRUE(copied->data.empty());

    // Installed: the data folder relative to the binary, and the player's
    // folder, made only when the game is prepared.
    auto installed = platform::findGame(tree.path() / "prefix/bin", installedData, user, &error);
    ASSERT_TRUE(installed) << error;
    EXPECT_EQ(installed->folder.root(), user);
    EXPECT_EQ(installed->data, tree.path() / "prefix/share/games/korvath");
    EXPECT_EQ(installed->resources, tree.path() / "prefix/share/games/korvath/res");
    EXPECT_FALSE(fs::exists(tree.path() / "xdg"));
    ASSERT_TRUE(platform::prepareGame(*installed, &error)) << error;
    EXPECT_EQ(installed->folder.readText("\\levels\\map1-1.mst"), "master");
    EXPECT_EQ(tree.read("xdg/korvath/saves.drr"), "installed table");

    // Installed, but with nowhere to keep the player's files.
    EXPECT_FALSE(platform::findGame(tree.path() / "prefix/bin", installedData, {}, &error));
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;

    // Installed, but its data folder gone: the game says where it looked and
    // never plays the program's own folder as a game folder, though a folder
    // of the player's named "levels" lies there; nor a mark that is no file.
    tree.write("lonely/bin/korvath", "binary");
    tree.write("lonely/bin/levels/notes.tmp-1", "the player's own");
    fs::create_directories(tree.path() / "lonely/bin" / mark);
    EXPECT_FALSE(platform::findGame(tree.path() / "lonely/bin", installedData, user, &error));
    EXPECT_NE(
        error.find("\"" + (tree.path() / "lonely/share/games/korvath").string() + "\" is missing"),
        std::string::npos)
        << error;
}

// The player's folder and the installed data folder never meet, wherever the
// game is installed and wherever the data home points: where they would, the
// game refuses to start, names both, and makes nothing.
TEST(InstalledGame, ThePlayersFolderNeverMeetsTheData) {
    testing_support::TempDir tree;
    const fs::path root = tree.path();
    struct Case {
        const char* prefix;       // where the game is installed, below the test's folder
        const char* xdgDataHome;  // nullptr: unset, so HOME's .local/share
        bool meet;
    } cases[] = {
        {"usr", nullptr, false},
        {"usr/local", nullptr, false},
        {"home/.local", nullptr, false},
        {"opt/korvath", nullptr, false},
        {"home/.local", "home/.local/share", false},
        {"opt/korvath", "opt/korvath/share", false},
        {"usr", "elsewhere", false},
        // Odd data homes: the data folder itself, inside it, or above it.
        {"home/.local", "home/.local/share/games", true},
        {"usr", "usr/share/games/korvath", true},
        {"usr", "usr/share/games/korvath/levels", true},
        {"home/.local/share/korvath/opt", nullptr, true},
        // The data folder reached by a link; the player's folder a link to it.
        {"usr", "link-to-games", true},
        {"usr", "linked-home", true},
    };
    for (const auto& prefix :
         {"usr", "usr/local", "home/.local", "opt/korvath", "home/.local/share/korvath/opt"}) {
        writeData(tree, std::string(prefix) + "/share/games/korvath/");
        tree.write(std::string(prefix) + "/bin/korvath", "binary");
    }
    fs::create_directory_symlink(root / "usr/share/games", root / "link-to-games");
    fs::create_directories(root / "linked-home");
    fs::create_directory_symlink(root / "usr/share/games/korvath", root / "linked-home/korvath");

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " with XDG_DATA_HOME " +
                     (c.xdgDataHome ? c.xdgDataHome : "unset"));
        const std::string xdg = c.xdgDataHome ? (root / c.xdgDataHome).string() : "";
        const std::string home = (root / "home").string();
        const fs::path user =
            platform::userDataFolder(c.xdgDataHome ? xdg.c_str() : nullptr, home.c_str());
        const fs::path data = root / c.prefix / "share/games/korvath";
        const auto before = testing_support::filesBelow(root);
        std::string error;
        auto game =
            platform::findGame(root / c.prefix / "bin", "../share/games/korvath", user, &error);
        EXPECT_EQ(platform::foldersMeet(data, user), c.meet);
        if (c.meet) {
            EXPECT_FALSE(game);
            EXPECT_NE(error.find("\"" + user.string() + "\""), std::string::npos) << error;
            EXPECT_NE(error.find("\"" + data.string() + "\""), std::string::npos) << error;
        } else {
            ASSERT_TRUE(game) << error;
            EXPECT_EQ(game->data, data);
            EXPECT_EQ(game->folder.root(), user);
        }
        EXPECT_EQ(testing_support::filesBelow(root), before) << "finding the game writes nothing";
    }
}

TEST(InstalledGame, ThePlayersFolderFollowsTheDataHome) {
    struct Case {
        const char *xdg, *home, *folder;
    } cases[] = {
        {"/data", "/home/p", "/data/korvath"},
        {nullptr, "/home/p", "/home/p/.local/share/korvath"},
        {"", "/home/p", "/home/p/.local/share/korvath"},
        {"relative/data", "/home/p", "/home/p/.local/share/korvath"},
        {nullptr, "relative/home", ""},
        {"relative/data", "home", ""},
        {"", "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(platform::userDataFolder(c.xdg, c.home), fs::path(c.folder));
    }
}

}  // namespace
