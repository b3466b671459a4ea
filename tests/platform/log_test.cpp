// The log: what reaches the player's terminal is printable, whatever names
// the data files hold.
#include "platform/log.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "support/tempdir.h"

using namespace platform;

namespace {

TEST(LogTest, NonPrintableBytesAreWrittenAsVisibleEscapes) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"missing picture \"\\char\\rat.spr\"", "missing picture \"\\char\\rat.spr\""},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab\there, line\r\nend\x7f", "tab\\x09here, line\\x0d\\x0aend\\x7f"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        // Letters of any language stay; the C1 controls, stray bytes, cut,
        // overlong and surrogate sequences do not.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x80"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(visibleText(c.text), c.shown);
    }
}

// A sprite stem from a room file that holds escape sequences reaches the
// terminal as visible text, and the log's lines are what was written there.
TEST(LogTest, ASpriteStemCannotReachTheTerminalRaw) {
    testing_support::TempDir dir;
    headless::Headless h{dir.path()};
    h.app().log().setEcho(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(h.app().gamePicture("\\char\\\x1b]0;owned\x07\x1b[2J.spr"));
    const std::string terminal = testing::internal::GetCapturedStderr();
    const std::string shown = "missing picture \"\\char\\\\x1b]0;owned\\x07\\x1b[2J.spr\"";
    EXPECT_EQ(terminal, "korvath: " + shown + "\n");
    EXPECT_EQ(h.app().log().lines(), std::vector<std::string>{shown});
}

}  // namespace
