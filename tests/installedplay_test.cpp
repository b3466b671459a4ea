// An installed game played: a new game reads and writes the player's folder
// and leaves the installed data folder as it was; a game whose folder was
// deleted under it writes nothing more. The data folder is a copy
// of a fixture; or, when KORVATH_INSTALLED_PROGRAM names the folder of an
// installed binary (the install check runs this test so), the game that
// binary starts, found and started as the program does it, with the player's
// folder of this process's XDG_DATA_HOME and HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gamestart.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "playwindow/mygame.h"
#include "support/playwindow.h"
#include "support/tempgame.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace fs = std::filesystem;
using platform::GameFolder;
using platform::headless::Headless;

namespace {

TEST(InstalledPlay, ANewGameWritesOnlyThePlayersFolder) {
    const char* program = std::getenv("KORVATH_INSTALLED_PROGRAM");
    TempGame fixture("entry");
    testing_support::TempDir home;
    std::string refusal;
    auto game = [&] {
        if (program)
            return platform::startGame(
                program, KORVATH_INSTALLED_DATA,
                platform::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                &refusal);
        // The fixture as an installed data folder beside a binary's folder.
        const fs::path data = home.path() / "share/games/korvath";
        fs::create_directories(data.parent_path());
        fs::copy(fixture.root(), data, fs::copy_options::recursive);
        fs::create_directories(home.path() / "bin");
        return platform::startGame(home.path() / "bin", "../share/games/korvath",
                                   home.path() / "xdg/korvath", &refusal);
    }();
    ASSERT_TRUE(game) << refusal;
    const fs::path data = game->place.data, user = game->place.folder.root();
    ASSERT_FALSE(data.empty()) << "an installed game";
    const fs::path resources = program ? game->place.resources : programResources();
    const auto before = testing_support::filesBelow(data);

    Headless h(game->place.folder, resources);
    titleform* title = nullptr;
    h.app().dispatch([&] { title = &h.app().show<titleform>(); });
    h.click(title->Command3);  // NEW GAME, past its warning
    h.click(h.form<options>().Option2);
    h.click(h.form<options>().Command1);
    ASSERT_TRUE(h.form<Mygame>().visible());
    EXPECT_EQ(h.messages().size(), 1u) << "the warning, and no fault";

    // Every working room is its master again, in the player's folder.
    const GameFolder installedOnly(data), playersOnly(user);
    const auto masters = installedOnly.readListItems("mainlst.lst");
    const auto working = installedOnly.readListItems("filel0.lst");
    ASSERT_TRUE(masters && working);
    for (size_t k = 0; k < masters->size() && !(*masters)[k].text.empty(); ++k) {
        SCOPED_TRACE((*working)[k].text);
        EXPECT_EQ(playersOnly.readText("\\levels\\" + (*working)[k].text),
                  installedOnly.readText("\\levels\\" + (*masters)[k].text));
    }
    EXPECT_EQ(testing_support::filesBelow(data), before);
}

// The player's folder deleted while a game plays, as the README's "start
// over" would with the game still running, and the next start makes a new
// one at its name: the first game's room change is refused and the player
// told why, he stays where he is, and the new game's folder stays as it was.
TEST(InstalledPlay, AGameWhoseFolderWasDeletedWritesNothingIntoTheNextOnes) {
    TempGame fixture("rooms");
    testing_support::TempDir home;
    const fs::path user = home.path() / "xdg/korvath";
    fs::create_directories(home.path() / "share/games");
    fs::copy(fixture.root(), home.path() / "share/games/korvath", fs::copy_options::recursive);
    fs::create_directories(home.path() / "bin");
    auto start = [&] {
        std::string refusal;
        auto game =
            platform::startGame(home.path() / "bin", "../share/games/korvath", user, &refusal);
        EXPECT_TRUE(game) << refusal;
        return game;
    };
    auto first = start();
    ASSERT_TRUE(first);
    Headless h(first->place.folder, programResources());
    Mygame& game = testing_support::openGame(h);
    game.objstate[2] = "TAKEN";  // the potion
    game.Image2[2].Enabled = false;

    fs::remove_all(user);
    const auto next = start();
    ASSERT_TRUE(next);
    const auto before = testing_support::filesBelow(home.path());

    // Onto the east door of the first room.
    testing_support::press(h, game, platform::vk::Up, 9);
    testing_support::press(h, game, platform::vk::Right, 10);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("the room being left cannot be saved: the game folder \"" +
                                        user.string() +
                                        "\" was moved or deleted while the game ran, so nothing "
                                        "was written"),
              std::string::npos)
        << h.messages()[0].text;
    EXPECT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(testing_support::filesBelow(home.path()), before);
}

// While the game plays, its "levels" folder put aside and a link into the
// installed data's put at its name: the room change is refused, the player
// told why, and the installed data stays as it was.
TEST(InstalledPlay, ALinkIntoTheDataPutInPlaysWayIsNotWrittenThrough) {
    TempGame fixture("rooms");
    testing_support::TempDir home;
    const fs::path user = home.path() / "xdg/korvath", data = home.path() / "share/games/korvath";
    fs::create_directories(data.parent_path());
    fs::copy(fixture.root(), data, fs::copy_options::recursive);
    fs::create_directories(home.path() / "bin");
    std::string refusal;
    auto started =
        platform::startGame(home.path() / "bin", "../share/games/korvath", user, &refusal);
    ASSERT_TRUE(started) << refusal;
    Headless h(started->place.folder, programResources());
    Mygame& game = testing_support::openGame(h);
    game.objstate[2] = "TAKEN";  // the potion
    game.Image2[2].Enabled = false;

    fs::rename(user / "levels", home.path() / "levels-away");
    fs::create_directory_symlink(data / "levels", user / "levels");
    const auto before = testing_support::filesBelow(data);

    testing_support::press(h, game, platform::vk::Up, 9);
    testing_support::press(h, game, platform::vk::Right, 10);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("the room being left cannot be saved: the folder " +
                                        platform::quoted(user / "levels") +
                                        " is a folder of the game's data folder " +
                                        platform::quoted(data)),
              std::string::npos)
        << h.messages()[0].text;
    EXPECT_EQ(game.roomfile, "map1-1.dat");
    EXPECT_EQ(testing_support::filesBelow(data), before);
}

}  // namespace
