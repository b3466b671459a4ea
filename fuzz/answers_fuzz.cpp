// The answer file reader on any bytes, and the keyword lookup on words a
// player could type. The reader never refuses the whole file: it uses the
// records before the first fault, each a keyword line, a count line and that
// many whole lines of the file, and its one message names the file and the
// line of the fault, in the record after the last one used. No typed word (a
// keyword, a count, an answer line, any item of the file) finds anything but
// the lines of its own records, nor more than 1000 lines, even when a keyword
// stands in so many records that they hold more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "platform/listitems.h"
#include "story/speech.h"

namespace {

using fuzzcheck::require;
using korvath::AnswerFile;
using korvath::AnswerRecord;

const std::string kFile = "\\char\\shop2.sph";

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The records lie one after another from the first line; returns the line
// (0-based) after the last one.
size_t requireRecordsInPlace(const AnswerFile& file, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const AnswerRecord& record : file.records) {
        require(at + 1 < lines.size(), "a record has a keyword line and a count line",
                record.keyword);
        const auto items = platform::splitListItems(lines[at]);
        require(items.size() <= 1 && record.keyword == (items.empty() ? "" : items[0].text),
                "the keyword is the one item of its line", lines[at]);
        int count = -1;
        require(platform::parseWholeNumber(lines[at + 1], count) &&
                    static_cast<size_t>(count) == record.lines.size(),
                "the count line gives the number of answer lines", lines[at + 1]);
        require(at + 2 + record.lines.size() <= lines.size() &&
                    std::equal(record.lines.begin(), record.lines.end(), lines.begin() + at + 2),
                "the answer lines are whole lines of the file", record.keyword);
        at += 2 + record.lines.size();
    }
    return at;
}

void requireLookup(const AnswerFile& file, const std::string& word) {
    const korvath::Answer answer = korvath::findAnswer(file, word);
    std::vector<std::string> all;  // every line of the word's records, 1001 at most
    bool found = false;
    int keylines = 0;
    for (const AnswerRecord& record : file.records) {
        if (record.keyword != word) continue;
        found = true;
        keylines = static_cast<int>(record.lines.size());
        for (size_t k = 0; k < record.lines.size() && all.size() <= korvath::kAnswerLines; ++k)
            all.push_back(record.lines[k]);
    }
    require(answer.found == found, "a word is found when it is a record's keyword", word);
    require(answer.keylines == keylines, "the line count is the last record's", word);
    require(answer.lines.size() <= korvath::kAnswerLines, "at most 1000 answer lines", word);
    all.resize(std::min(all.size(), korvath::kAnswerLines));
    require(answer.lines == all, "the answer is the word's records' lines, in order", word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = platform::splitLines(text);
    const AnswerFile file = korvath::parseAnswerFile(text, kFile);

    const size_t end = requireRecordsInPlace(file, lines);
    if (file.fault.empty()) {
        require(std::all_of(lines.begin() + static_cast<long>(end), lines.end(), isBlank),
                "a file read without a fault holds only blank lines after its last record");
    } else {
        fuzzcheck::requireRefusal(file.fault, kFile, lines.size());
        const std::string at = kFile + ", line ";
        const size_t line = std::stoul(file.fault.substr(at.size()));
        require(line == end + 1 || line == end + 2,
                "the fault is in the record after the last one used", file.fault);
    }

    // Words a player could type: every item of the file, every line, and a few more.
    std::set<std::string> words = {"", "BYE", "0", "1"};
    for (const platform::ListItem& item : platform::splitListItems(text)) {
        if (words.size() >= 64) break;
        words.insert(item.text);
    }
    for (size_t k = 0; k < lines.size() && words.size() < 128; ++k) words.insert(lines[k]);
    for (const std::string& word : words) requireLookup(file, word);

    // The first record with lines, in so many records that they hold more than
    // 1000 lines, each followed by a record of another keyword.
    const auto first = std::find_if(file.records.begin(), file.records.end(),
                                    [](const AnswerRecord& r) { return !r.lines.empty(); });
    if (first == file.records.end()) return 0;
    AnswerFile many;
    const AnswerRecord other{first->keyword + "?", {"other"}};
    while (many.records.size() / 2 * first->lines.size() <= korvath::kAnswerLines) {
        many.records.push_back(*first);
        many.records.push_back(other);
    }
    requireLookup(many, first->keyword);
    requireLookup(many, other.keyword);
    return 0;
}
