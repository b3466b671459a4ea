/*
 * Checks two text helpers: parseWholeNumber, which reports success and fills its out value, and
 * splitListItems, which breaks text into items at commas and line ends, each carrying its text and
 * its line.
 */
#include "platform/listitems.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(ListItems, WholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Accepted forms are surrounding spaces, one sign, and values from -32768 to 32767; 32768,
    // doubled signs, fractions and empty text all fail.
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
    // Quotes keep commas and carriage returns inside an item; empty text yields no items, while a
    // lone line end yields one empty item.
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

}  // namespace
}  // namespace platform
