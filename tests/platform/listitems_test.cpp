#include "platform/listitems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(ListItems, WholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const std::vector<Case> cases = {
        {" -32768", true, -32768}, {"+32767 ", true, 32767}, {"32768", false, 0}, {"+-5", false, 0},
        {"--5", false, 0},         {"1.5", false, 0},        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(parseWholeNumber(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(ListItems, ItemsEndAtCommasAndLineEnds) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"map1-1.mst\nmap1-3.mst\n", {"map1-1.mst", "map1-3.mst"}},
        {"a,b\r\nc\r\n", {"a", "b", "c"}},
        {"   leading\n", {"leading"}},
        {"\"one, two\",three\n", {"one, two", "three"}},
        {"\"quoted\"\n", {"quoted"}},
        {"first\n\nthird", {"first", "", "third"}},
        {"\r\n", {""}},
        {"town\r\r\nU\r,\"D\r\"\n", {"town", "U", "D\r"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        for (const auto& item : splitListItems(c.text)) got.push_back(item.text);
        EXPECT_EQ(got, c.items);
    }
    // Items know the line they came from.
    auto items = splitListItems("a\r\n\r\nb,c\n");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].line, 3);
}

// Whatever item the reader gives, its line reads back as that item alone;
// only a text the reader would change is quoted.
TEST(ListItems, EveryItemIsWrittenAsALineThatReadsBackTheSame) {
    struct Case {
        const char* text;
        bool quoted;
    };
    const std::vector<Case> cases = {
        {"plain", false},     {"", false},          {"mid \"quote\"", false},
        {"a, b", true},       {",", true},          {"  leading", true},
        {"trailing\t", true}, {"stray cr\r", true}, {"in\rside", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string line = itemLine(c.text);
        EXPECT_EQ(line.rfind('"', 0) == 0, c.quoted) << line;
        const auto items = splitListItems(line + "\r\n");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].text, c.text);
    }
}

}  // namespace
}  // namespace platform
