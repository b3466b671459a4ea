// The inventory list: ten names, one item each, read leniently (a missing or
// short file leaves empty slots) and written so that each reads back as it was.
#include "playwindow/invlist.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/tempdir.h"

namespace {

struct ListCase {
    const char* name;
    const char* text;  // nullptr: no file
    InventoryList names;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class InventoryFile : public ::testing::TestWithParam<ListCase> {};

TEST_P(InventoryFile, GivesTenNamesAndWritesThemBackTheSame) {
    const ListCase& c = GetParam();
    testing_support::TempDir folder;
    if (c.text) folder.write("invlist.dat", c.text);
    const platform::GameFolder game(folder.root());
    const InventoryList names = readInventoryList(game);
    EXPECT_EQ(names, c.names);

    ASSERT_EQ(writeInventoryList(game, names), "");
    EXPECT_EQ(readInventoryList(game), names);
}

INSTANTIATE_TEST_SUITE_P(
    Files, InventoryFile,
    ::testing::Values(
        ListCase{"NothingCarried", "\n\n\n\n\n\n\n\n\n\n", {}}, ListCase{"Missing", nullptr, {}},
        ListCase{"Short", "key\r\n", {"key"}},
        ListCase{"Long",
                 "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n",
                 {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        // A name in quotes may hold a comma; written back without them, it
        // would fill two slots and push every later name along.
        ListCase{"QuotedComma", "sword\n\"gem, red\"\nkey\n", {"sword", "gem, red", "key"}},
        ListCase{"TwoOnALine", "sword,key\n", {"sword", "key"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
