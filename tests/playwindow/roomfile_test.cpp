#include "playwindow/roomfile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace korvath {
namespace {

// A small room with one record of each kind, negative numbers and a quoted
// wall name that holds a comma.
const char* const kGolden =
    "town\n"             // 1 music stem
    "-7\n"               // 2 block value
    "120\n"              // 3 top bound
    "6600\n"             // 4 bottom bound
    "-120\n"             // 5 left bound
    "9480\n"             // 6 right bound
    "360\n"              // 7 U entry Top
    "4800\n"             // 8 U entry Left
    "6240\n"             // 9 D entry Top
    "4680\n"             // 10 D entry Left
    "3600\n"             // 11 R entry Top
    "-360\n"             // 12 R entry Left
    "3480\n"             // 13 L entry Top
    "9000\n"             // 14 L entry Left
    "1\n"                // 15 wall count
    "\"west, upper\"\n"  // 16 wall 1: name, x1, y1, x2, y2
    "240\n"
    "360\n"
    "1200\n"
    "-480\n"
    "2\n"  // 21 object count
    "lady\n"
    "still\n"
    "2400\n"
    "3000\n"
    "potion\n"
    "item\n"
    "1200\n"
    "1800\n"
    "1\n"  // 30 exit count
    "map1-2\n"
    "R\n"
    "9480\n"
    "2400\n"
    "3600\n";  // 35

RoomFile goldenRoom() {
    RoomFile r;
    r.music = "town";
    r.block = -7;
    r.topbound = 120;
    r.bottombound = 6600;
    r.leftbound = -120;
    r.rightbound = 9480;
    r.entryutop = 360;
    r.entryuleft = 4800;
    r.entrydtop = 6240;
    r.entrydleft = 4680;
    r.entryrtop = 3600;
    r.entryrleft = -360;
    r.entryltop = 3480;
    r.entrylleft = 9000;
    r.walls = {{"west, upper", 240, 360, 1200, -480}};
    r.objects = {{"lady", "still", 2400, 3000}, {"potion", "item", 1200, 1800}};
    r.exits = {{"map1-2", "R", 9480, 2400, 3600}};
    return r;
}

TEST(RoomFile, ReadsAndWritesEveryItemInFileOrder) {
    const RoomFileResult result = parseRoomFile(kGolden, "map1-1.dat");
    ASSERT_EQ(result.error, "");
    ASSERT_TRUE(result.room.has_value());
    EXPECT_EQ(*result.room, goldenRoom());
    EXPECT_EQ(formatRoomFile(goldenRoom()), kGolden);
}

// Room text with the given counts and distinct values in every record.
std::string roomText(int walls, int objects, int exits, const std::string& eol = "\n") {
    std::string text;
    auto add = [&](std::initializer_list<std::string> items) {
        for (const auto& s : items) text += s + eol;
    };
    auto n = [](int v) { return std::to_string(v); };
    // Appended, not "w" + n(k): GCC 12 at -O3 warns falsely (-Wrestrict) on
    // a literal plus a temporary string.
    auto named = [&](const char* stem, int v) { return std::string(stem).append(n(v)); };
    add({"cave", "0"});
    for (int k = 1; k <= 12; ++k) add({n(k * 120)});
    add({n(walls)});
    for (int k = 1; k <= walls; ++k) add({named("w", k), n(k * 120), n(-k), n(k * 240), "0"});
    add({n(objects)});
    for (int i = 1; i <= objects; ++i) add({named("bat", i), "chaser", n(i * 120), n(-i * 120)});
    add({n(exits)});
    for (int j = 0; j < exits; ++j)
        add({named("map", j), std::string(1, "UDLR"[j % 4]), n(j * 120), n(-j), n(j + 1)});
    return text;
}

// `text` with its first `from` replaced by `to`.
std::string withLine(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

struct RoundTripCase {
    const char* name;
    std::string input;
    std::string formatted;  // what writing the parsed room must give
    size_t walls, objects, exits;
};

TEST(RoomFile, RoundTrips) {
    const std::string plain = roomText(1, 1, 1);
    const std::vector<RoundTripCase> cases = {
        {"all counts zero", roomText(0, 0, 0), roomText(0, 0, 0), 0, 0, 0},
        {"25 walls", roomText(25, 0, 0), roomText(25, 0, 0), 25, 0, 0},
        {"25 objects", roomText(0, 25, 0), roomText(0, 25, 0), 0, 25, 0},
        {"26 exits, those beyond 10 kept", roomText(0, 0, 26), roomText(0, 0, 26), 0, 0, 26},
        {"CRLF line ends", roomText(1, 1, 1, "\r\n"), plain, 1, 1, 1},
        {"trailing blank lines", plain + "\n  \r\n\t\n\r\r\n", plain, 1, 1, 1},
        {"no final line end", plain.substr(0, plain.size() - 1), plain, 1, 1, 1},
        // Found by fuzzing: carriage returns at the end of a text, with or
        // without quotes in it, did not read back after writing.
        {"stray carriage returns end no text", withLine(plain, "\nU\n", "\nU\r\r\n"), plain, 1, 1,
         1},
        {"quotes inside a text ending in carriage returns",
         withLine(plain, "cave\n", "c\"\"a\"ve\r\r\r\n"), withLine(plain, "cave\n", "c\"\"a\"ve\n"),
         1, 1, 1},
        {"a quoted text keeps its carriage return", withLine(plain, "\nU\n", "\n\"U\r\"\n"),
         withLine(plain, "\nU\n", "\n\"U\r\"\n"), 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RoomFileResult first = parseRoomFile(c.input, "r.dat");
        ASSERT_EQ(first.error, "");
        ASSERT_TRUE(first.room.has_value());
        EXPECT_EQ(first.room->walls.size(), c.walls);
        EXPECT_EQ(first.room->objects.size(), c.objects);
        EXPECT_EQ(first.room->exits.size(), c.exits);
        const std::string written = formatRoomFile(*first.room);
        EXPECT_EQ(written, c.formatted);
        const RoomFileResult second = parseRoomFile(written, "r.dat");
        ASSERT_TRUE(second.room.has_value()) << second.error;
        EXPECT_EQ(*second.room, *first.room);
    }
}

// Texts the reader would lose or split unless they are written in quotes.
TEST(RoomFile, QuotesTextsThatWouldNotReadBack) {
    RoomFile room = goldenRoom();
    room.walls[0].name = " gate,north ";
    room.objects[0].kind = "a,b";
    room.music = "";
    const std::string written = formatRoomFile(room);
    EXPECT_NE(written.find("\n\" gate,north \"\n"), std::string::npos);
    const RoomFileResult back = parseRoomFile(written, "r.dat");
    ASSERT_TRUE(back.room.has_value()) << back.error;
    EXPECT_EQ(*back.room, room);
}

std::string goldenWith(int lineNo, const std::string& replacement) {
    std::string text = kGolden;
    size_t begin = 0;
    for (int n = 1; n < lineNo; ++n) begin = text.find('\n', begin) + 1;
    const size_t end = text.find('\n', begin);
    return text.replace(begin, end - begin, replacement);
}

std::string goldenLines(int count) {
    std::string text = kGolden;
    size_t end = 0;
    for (int n = 0; n < count; ++n) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

struct BrokenCase {
    const char* name;
    std::string text;
    int line;
    std::string what;
};

TEST(RoomFile, RejectsBrokenFilesWithOneMessage) {
    const std::string ws = "must be a whole number in -32768..32767, not ";
    const std::vector<BrokenCase> cases = {
        {"empty file", "", 1, "the file ends before the music stem"},
        {"ends after the entry points", goldenLines(14), 15, "the file ends before the wall count"},
        {"ends inside a wall", goldenLines(18), 19, "the file ends before the x2 of wall 1"},
        {"ends inside an object", goldenLines(27), 28, "the file ends before the Top of object 2"},
        {"ends inside an exit", goldenLines(34), 35,
         "the file ends before the range high of exit 1"},
        {"word for a bound", goldenWith(3, "12o"), 3, "the top bound " + ws + "\"12o\""},
        {"number out of range", goldenWith(28, "32768"), 28,
         "the Top of object 2 " + ws + "\"32768\""},
        {"blank line for a number", goldenWith(33, ""), 33, "the line of exit 1 " + ws + "\"\""},
        {"26 walls", goldenWith(15, "26"), 15, "the wall count must be 0..25, not 26"},
        {"26 objects", goldenWith(21, "26"), 21, "the object count must be 0..25, not 26"},
        {"27 exits", goldenWith(30, "27"), 30, "the exit count must be 0..26, not 27"},
        {"negative count", goldenWith(15, "-1"), 15, "the wall count must be 0..25, not -1"},
        {"line after the block", std::string(kGolden) + "\n \nmap1-9\n", 38,
         "unexpected text after the room's last item: \"map1-9\""},
        {"trailing comma on the last line", goldenWith(35, "3600,"), 35,
         "unexpected text after the room's last item: \"3600,\""},
        // With the quoted music stem as one item, the block value is missing
        // and the file is one item short.
        {"quoted item with a comma is one item",
         "\"town,7\"\n120\n6600\n0\n9480\n360\n4800\n6240\n4680\n3600\n0\n3480\n9000\n0\n0\n0\n",
         17, "the file ends before the exit count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RoomFileResult result = parseRoomFile(c.text, "map1-3.dat");
        EXPECT_FALSE(result.room.has_value());
        EXPECT_EQ(result.error, "map1-3.dat, line " + std::to_string(c.line) + ": " + c.what);
    }
}

}  // namespace
}  // namespace korvath
