#pragma once
// A character's speech files in "\char\": the greeting (the sprite stem with
// ".sph") and the keyword answers (the stem with "2" and ".sph").
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// The greeting: list items (an unquoted item ends at a comma, a quoted one
// may hold commas, a blank line is an empty item); the first 59 are shown.
constexpr size_t kGreetingItems = 59;
std::vector<std::string> parseGreeting(std::string_view text);

// The answers: records of a keyword and a line count n, two list items on one
// line or on two, then n whole lines of text. Blank lines between records are
// skipped; within a record's n lines they are answer lines.
struct AnswerRecord {
    std::string keyword;
    std::vector<std::string> lines;
};
struct AnswerFile {
    std::vector<AnswerRecord> records;
    // Empty when the file reads to its end. Otherwise the records before the
    // fault are all that is used, and this says where and why.
    std::string fault;
};
AnswerFile parseAnswerFile(std::string_view text, const std::string& fileName);

// At most this many answer lines are shown for one keyword.
constexpr size_t kAnswerLines = 1000;

// The answer to a typed word: the lines of every record whose keyword is the
// word, in the order of the file, the first kAnswerLines of them.
struct Answer {
    bool found = false;
    int keylines = 0;  // the line count of the last record found
    std::vector<std::string> lines;
};
Answer findAnswer(const AnswerFile& file, std::string_view word);

}  // namespace korvath
