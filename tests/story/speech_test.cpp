// The speech files: greetings as list items, answers as records, and broken
// answer files that end the usable part instead of crashing the window.
#include "story/speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvath::AnswerRecord;
using Lines = std::vector<std::string>;

// A comma ends an item, so the trailing comma after "Welcome to my shop" leaves an empty item
// behind it. A quoted line stays one item, comma included. A blank line gives an empty item, and
// the CR of a CRLF ending is dropped. Empty text gives no items at all, not one empty item.
TEST(Greeting, ItemsEndAtCommasAndLinesQuotesKeepCommas) {
    EXPECT_EQ(korvath::parseGreeting("Welcome to my shop,\n\"friend, traveller\"\n\nBye now\r\n"),
              (Lines{"Welcome to my shop", "", "friend, traveller", "", "Bye now"}));
    EXPECT_EQ(korvath::parseGreeting(""), Lines{});
}

// Seventy words, once one per line and once joined by commas on a single line, are both cut to
// w1..w59, so the limit counts items whatever lines they come from.
TEST(Greeting, OnlyTheFirstFiftyNineItemsAreShown) {
    std::string oneALine, allOnOne;
    for (int i = 1; i <= 70; ++i) {
        oneALine += "w" + std::to_string(i) + "\n";
        allOnOne += (i > 1 ? "," : "") + ("w" + std::to_string(i));
    }
    for (const std::string& text : {oneALine, allOnOne}) {
        const Lines items = korvath::parseGreeting(text);
        ASSERT_EQ(items.size(), 59u);
        EXPECT_EQ(items.front(), "w1");
        EXPECT_EQ(items.back(), "w59");
    }
}

// One answer file and what parsing it must give: each used record as its keyword with its answer
// lines, and a piece of text the fault message must contain.
struct AnswerCase {
    const char* name;
    const char* text;
    std::vector<std::pair<std::string, Lines>> records;  // what is used
    const char* fault;                                   // nullptr: the whole file reads
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class AnswerFile : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerFile, UsesTheRecordsBeforeAFault) {
    const AnswerCase& c = GetParam();
    const korvath::AnswerFile file = korvath::parseAnswerFile(c.text, "\\char\\shop2.sph");
    std::vector<std::pair<std::string, Lines>> records;
    // Records are turned into plain pairs so that EXPECT_EQ compares, and prints on failure, the
    // whole list at once.
    for (const AnswerRecord& r : file.records) records.emplace_back(r.keyword, r.lines);
    EXPECT_EQ(records, c.records);
    if (c.fault == nullptr) {
        EXPECT_EQ(file.fault, "");
    } else {
        EXPECT_NE(file.fault.find(c.fault), std::string::npos) << file.fault;
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the path and ", line ".
        EXPECT_EQ(file.fault.rfind("\\char\\shop2.sph, line ", 0), 0u) << file.fault;
    }
}

// The second answer line keeps its quotes and its comma: unlike greeting items, answer lines are
// taken whole.
const std::pair<std::string, Lines> kHero{"HERO", {"You? Well, now.", "\"Go\", she said."}};

// A fault keeps the records before it and drops the faulty one. The allowed count runs from 0 to
// the number of lines left after the count. In CountPastTheEnd two lines follow "3", so the
// message says "from 0 to 2". The keyword and its count may share a line, split at a comma with
// spaces trimmed. Blank lines are skipped between records but count as answer lines inside one.
INSTANTIATE_TEST_SUITE_P(
    Files, AnswerFile,
    ::testing::Values(
        AnswerCase{"WholeLinesWithCommasAndQuotes",
                   "HERO\n2\nYou? Well, now.\n\"Go\", she said.\nNONE\n0\n",
                   {kHero, {"NONE", {}}},
                   nullptr},
        AnswerCase{"CrLfAndBlankLinesAtTheEnd",
                   "HERO\r\n2\r\nYou? Well, now.\r\n\"Go\", she said.\r\n\r\n  \n",
                   {kHero},
                   nullptr},
        AnswerCase{"QuotedKeyword", "\"HERO\"\n0\n", {{"HERO", {}}}, nullptr},
        AnswerCase{"Empty", "", {}, nullptr},
        AnswerCase{"CountNotANumber",
                   "HERO\n2\nYou? Well, now.\n\"Go\", she said.\nRAIDERS\ntwo\nGone.\n",
                   {kHero},
                   "line 6: the line count after \"RAIDERS\" is not a whole number from 0 to 1"},
        AnswerCase{"CountAFraction", "HERO\n1.5\nA\nB\n", {}, "line 2:"},
        AnswerCase{"NegativeCount", "HERO\n-1\nA\n", {}, "line 2:"},
        AnswerCase{"CountPastTheEnd", "HERO\n3\nA\nB\n", {}, "from 0 to 2"},
        AnswerCase{"HugeCount", "HERO\n32767\nA\n", {}, "line 2:"},
        AnswerCase{"CountPastAnyNumber", "HERO\n99999999999\nA\n", {}, "line 2:"},
        AnswerCase{"EndsAfterTheKeyword",
                   "HERO\n2\nYou? Well, now.\n\"Go\", she said.\nRAIDERS",
                   {kHero},
                   "line 5: the file ends after the keyword \"RAIDERS\""},
        AnswerCase{"KeywordAndCountOnOneLine",
                   "HERO,2\nYou? Well, now.\n\"Go\", she said.\n  NONE , 0  \n",
                   {kHero, {"NONE", {}}},
                   nullptr},
        AnswerCase{"BlankLinesBetweenRecords",
                   "\n \nHERO\n2\nYou? Well, now.\n\"Go\", she said.\n\n\t\r\nNONE,0\n\n",
                   {kHero, {"NONE", {}}},
                   nullptr},
        // Within a record every line is an answer line, a blank one too.
        AnswerCase{
            "BlankAnswerLines", "HERO\n3\n\nA, b\n \n", {{"HERO", {"", "A, b", " "}}}, nullptr},
        AnswerCase{"QuotedKeywordWithAComma",
                   "\"RAIDERS, THE\",1\nThey came.\n\"HERO\"\n0\n",
                   {{"RAIDERS, THE", {"They came."}}, {"HERO", {}}},
                   nullptr},
        AnswerCase{"CountOnTheKeywordLineNotANumber",
                   "HERO,two\nA\n",
                   {},
                   "line 1: the line count after \"HERO\" is not a whole number from 0 to 1"},
        AnswerCase{"CountOnTheKeywordLinePastTheEnd",
                   "HERO,0\n\nNONE,2\nA\n",
                   {{"HERO", {}}},
                   "line 3: the line count after \"NONE\" is not a whole number from 0 to 1"},
        AnswerCase{"NoCountAfterTheComma", "HERO,\n1\nA\n", {}, "line 1:"},
        AnswerCase{"BlankLineForTheCount", "HERO\n\n1\nA\n", {}, "line 2:"},
        AnswerCase{"MoreAfterTheCount",
                   "HERO,1,You? Well, now.\nA\n",
                   {},
                   "line 1: more follows the line count after \"HERO\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
