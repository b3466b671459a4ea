// An installed game played: a new game reads and writes the player's folder
// and leaves the installed data folder as it was. The data folder is a copy
// of a fixture, or the data folder of a real install when
// KORVATH_INSTALLED_DATA names one (the install test runs this test so).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "platform/installedgame.h"
#include "playwindow/mygame.h"
#include "support/tempgame.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace fs = std::filesystem;
using platform::GameFolder;
using platform::headless::Headless;

namespace {

TEST(InstalledPlay, ANewGameWritesOnlyThePlayersFolder) {
    const char* installed = std::getenv("KORVATH_INSTALLED_DATA");
    TempGame fixture("entry");
    const fs::path data = installed ? fs::path(installed) : fixture.root();
    const fs::path resources = installed ? data / "res" : programResources();
    testing_support::TempDir home;
    const fs::path user = home.path() / "korvath";
    const auto before = testing_support::filesBelow(data);

    std::string error;
    ASSERT_TRUE(platform::completeUserFolder(data, user, &error)) << error;
    Headless h(GameFolder(data, user), resources);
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
