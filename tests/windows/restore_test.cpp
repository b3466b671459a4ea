// NEW GAME puts every master room back over its working room file, pairing
// the two lists by position, and copies nothing when the lists or the
// masters are not right; the game then does not start on the old rooms.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "platform/headless/headless.h"
#include "support/tempgame.h"
#include "windows/options.h"
#include "windows/titleform.h"

namespace {

using platform::headless::Headless;

struct RestoreCase {
    const char* name;
    const char* mainlst;  // nullptr: the fixture's list; "-": no such file
    const char* filel0;
    std::map<std::string, std::string> copies;  // working file <- master, when it works
    const char* error;                          // what the one message must say, when not
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class NewGameRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(NewGameRestore, CopiesEveryPairOrNothing) {
    const RestoreCase& c = GetParam();
    TempGame game("entry");
    for (auto [list, text] :
         {std::pair{"mainlst.lst", c.mainlst}, std::pair{"filel0.lst", c.filel0}}) {
        if (text == nullptr) continue;
        if (std::string(text) == "-")
            game.remove(list);
        else
            game.write(list, text);
    }
    const auto before = game.snapshot("levels");

    Headless h(game.root(), programResources());
    titleform& title = h.form<titleform>();
    title.warned = 1;  // the warning is not what this is about
    h.app().dispatch([&] { h.app().show<titleform>(); });
    h.click(title.Command3);

    auto after = game.snapshot("levels");
    if (c.error == nullptr) {
        EXPECT_TRUE(h.messages().empty());
        EXPECT_TRUE(h.form<options>().visible());
        auto expected = before;
        for (const auto& [working, master] : c.copies) expected[working] = before.at(master);
        EXPECT_EQ(after, expected);
        return;
    }
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_NE(h.messages()[0].text.find("no room file was changed"), std::string::npos)
        << h.messages()[0].text;
    EXPECT_NE(h.messages()[0].text.find(c.error), std::string::npos) << h.messages()[0].text;
    EXPECT_EQ(after, before);
    EXPECT_FALSE(h.form<options>().loaded()) << "no difficulty to choose for the old rooms";
    EXPECT_TRUE(title.visible());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NewGameRestore,
    ::testing::Values(
        RestoreCase{"PairsByPositionAndIgnoresSpareWorkingNames",
                    nullptr,
                    nullptr,
                    {{"map1-1.dat", "map1-1.mst"}, {"map1-2.dat", "map1-2.mst"}},
                    nullptr},
        RestoreCase{"EmptyMasterListCopiesNothing", "", nullptr, {}, nullptr},
        // Two names on one line would pair every later line with the wrong partner.
        RestoreCase{"CommaPutsTwoNamesOnALine",
                    "map1-2.mst,map1-1.mst\n",
                    "map1-1.dat\nmap1-2.dat\n",
                    {},
                    "mainlst.lst, line 1: the line holds more than one name"},
        RestoreCase{"CommaInThePartnerList",
                    nullptr,
                    "map1-1.dat\nmap1-2.dat,spare.dat\n",
                    {},
                    "filel0.lst, line 2: the line holds more than one name"},
        RestoreCase{"BlankLinesAtTheEndAreNoNames",
                    "map1-1.mst\r\n\r\n\n",
                    nullptr,
                    {{"map1-1.dat", "map1-1.mst"}},
                    nullptr},
        RestoreCase{"MissingMaster",
                    "map1-1.mst\nmap1-9.mst\n",
                    nullptr,
                    {},
                    "mainlst.lst, line 2: \"map1-9.mst\" is not in the levels folder"},
        RestoreCase{
            "ShortPartnerList",
            nullptr,
            "map1-1.dat\n",
            {},
            "mainlst.lst, line 2: \"map1-2.mst\" has no partner: filel0.lst holds fewer names (1) "
            "than mainlst.lst (2)"},
        RestoreCase{"MasterNameWithAPath",
                    "map1-1.mst\n..\\mainlst.lst\n",
                    nullptr,
                    {},
                    "mainlst.lst, line 2: \"..\\mainlst.lst\" is not a plain file name"},
        RestoreCase{"WorkingNameWithAPath",
                    nullptr,
                    "map1-1.dat\n../../escape.dat\n",
                    {},
                    "filel0.lst, line 2: \"../../escape.dat\" is not a plain file name"},
        RestoreCase{"BlankLineInsideTheList",
                    "map1-1.mst\n\nmap1-2.mst\n",
                    "map1-1.dat\nmap1-2.dat\nspare.dat\n",
                    {},
                    "mainlst.lst, line 2: \"\" is not a plain file name"},
        RestoreCase{"NoWorkingList", nullptr, "-", {}, "cannot find \"filel0.lst\""},
        RestoreCase{"NoMasterList", "-", nullptr, {}, "cannot find \"mainlst.lst\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy that cannot be put in place (a folder stands where the second room
// file should be) is found before any room file changes: the first room is
// not restored alone, and no temporary file is left behind.
TEST(NewGameRestoreFault, AFolderWhereARoomFileShouldBeChangesNothing) {
    TempGame game("entry");
    game.remove("levels/map1-2.dat");
    std::filesystem::create_directory(game.root() / "levels" / "map1-2.dat");
    const auto before = game.snapshot("levels");

    Headless h(game.root(), programResources());
    titleform& title = h.form<titleform>();
    title.warned = 1;
    h.app().dispatch([&] { h.app().show<titleform>(); });
    h.click(title.Command3);

    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("map1-2.dat"), std::string::npos) << h.messages()[0].text;
    EXPECT_EQ(game.snapshot("levels"), before);
    EXPECT_TRUE(title.visible());
}

}  // namespace
