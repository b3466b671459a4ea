// An installed game: the data folder is only read; what the game writes lives
// in the player's folder, which the first start fills.
#include "platform/installedgame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>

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

TEST(InstalledGame, FirstStartCopiesWhatTheGameWrites) {
    testing_support::TempDir data, home;
    writeData(data);
    const fs::path user = home.path() / "share" / "korvath";
    std::string error;
    ASSERT_TRUE(platform::makeUserFolder(data.path(), user, &error)) << error;
    const std::map<std::string, std::string> copied = {
        {"levels/map1-1.dat", "installed room"},
        {"levels/MAP1-3.DAT", "installed other room"},
        {"saves/map1-1.s1", "slot copy"},
        {"saves.drr", "installed table"},
    };
    EXPECT_EQ(testing_support::filesBelow(user), copied);
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path() / "share"), {}), 1)
        << "nothing is left beside the player's folder";

    // From then on the folder is the player's: a later start copies nothing.
    home.write("share/korvath/levels/map1-1.dat", "played");
    home.remove("share/korvath/saves.drr");
    ASSERT_TRUE(platform::makeUserFolder(data.path(), user, &error)) << error;
    EXPECT_EQ(home.read("share/korvath/levels/map1-1.dat"), "played");
    EXPECT_FALSE(fs::exists(user / "saves.drr"));
}

TEST(InstalledGame, AnInterruptedFirstStartIsCompletedByTheNext) {
    testing_support::TempDir data, home;
    writeData(data);
    // A first start that stopped halfway through its copy.
    home.write("korvath.partial-1/levels/map1-1.dat", "installed room");
    std::string error;
    ASSERT_TRUE(platform::makeUserFolder(data.path(), home.path() / "korvath", &error)) << error;
    EXPECT_EQ(testing_support::filesBelow(home.path() / "korvath").size(), 4u);
    EXPECT_FALSE(fs::exists(home.path() / "korvath.partial-1"));

    // A first start that cannot make the folder says so and leaves nothing.
    home.write("blocked", "a file where the folder's parent would be");
    EXPECT_FALSE(
        platform::makeUserFolder(data.path(), home.path() / "blocked" / "korvath", &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

TEST(InstalledGame, TheProgramsFolderTellsABuildFromAnInstalledGame) {
    testing_support::TempDir tree;
    tree.write("build/game/levels/map1-1.dat", "staged room");
    writeData(tree, "prefix/share/korvath/");
    tree.write("prefix/bin/korvath", "binary");
    const fs::path user = tree.path() / "xdg" / "korvath";
    std::string error;

    // A build: the staged folder beside the binary, read and written in place.
    auto build = platform::findGame(tree.path() / "build/game", "../share/korvath", user, &error);
    ASSERT_TRUE(build);
    EXPECT_EQ(build->folder.root(), tree.path() / "build/game");
    EXPECT_EQ(build->resources, tree.path() / "build/game/res");
    EXPECT_FALSE(fs::exists(user));

    // Installed: the data folder relative to the binary, and the player's folder.
    auto installed =
        platform::findGame(tree.path() / "prefix/bin", "../share/korvath", user, &error);
    ASSERT_TRUE(installed) << error;
    EXPECT_EQ(installed->folder.root(), user);
    EXPECT_EQ(installed->resources, tree.path() / "prefix/bin/../share/korvath/res");
    EXPECT_EQ(installed->folder.readText("\\levels\\map1-1.mst"), "master");
    EXPECT_EQ(tree.read("xdg/korvath/saves.drr"), "installed table");

    // Installed, but with nowhere to keep the player's files.
    EXPECT_FALSE(platform::findGame(tree.path() / "prefix/bin", "../share/korvath", {}, &error));
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

TEST(InstalledGame, ThePlayersFolderFollowsTheDataHome) {
    struct Case {
        const char *xdg, *home, *folder;
    } cases[] = {
        {"/data", "/home/p", "/data/korvath"},
        {nullptr, "/home/p", "/home/p/.local/share/korvath"},
        {"", "/home/p", "/home/p/.local/share/korvath"},
        {"relative/data", "/home/p", "/home/p/.local/share/korvath"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(platform::userDataFolder(c.xdg, c.home), fs::path(c.folder));
    }
}

}  // namespace
