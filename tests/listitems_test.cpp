/*
 * Checks parseWholeNumber against a table: it returns whether the text is a whole number within
 * -32768..32767, and the value is compared only when it succeeds.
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
    // Spaces around the digits and one leading sign pass, while 32768, a doubled sign, a fraction
    // or empty text fail.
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

}  // namespace
}  // namespace platform
