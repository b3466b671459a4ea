// An installed game played: a new game reads and writes the player's folder
// and leaves the installed data folder as it was. The data folder is a copy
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
#include "playwindow/mygame.h"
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

}  // namespace
