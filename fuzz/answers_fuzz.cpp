// The answer file reader on any bytes, and the keyword lookup on words a
// player could type. The reader never refuses the whole file: it uses the
// records before the first fault, blank lines between them skipped, each a
// keyword and a count (the first two items of the keyword's line, or its one
// item and the one item of the next line) and that many whole lines of the
// file after the count's line. Its one message names the file and the line of
// the fault, in the record after the last one used. Records written either
// way, with blank lines between them, read back as they were. No typed word
// (a keyword, a count, an answer line, any item of the file) finds anything
// but the lines of its own records, nor more than 1000 lines, even when a
// keyword stands in so many records that they hold more.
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
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// The first line from `at` on where a record may start.
size_t pastBlankLines(const std::vector<std::string>& lines, size_t at) {
    while (at < lines.size() && isBlank(lines[at])) ++at;
    return at;
}

// The records lie one after another from the first line, blank lines between
// them; returns the line (0-based) after the last one.
size_t requireRecordsInPlace(const AnswerFile& file, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const AnswerRecord& record : file.records) {
        at = pastBlankLines(lines, at);
        require(at < lines.size(), "a record starts on a line of the file", record.keyword);
        const auto items = platform::splitListItems(lines[at]);
        require(!items.empty() && items[0].text == record.keyword,
                "the keyword is the first item of its line", lines[at]);
        std::string count;
        if (items.size() == 2) {
            count = items[1].text;
        } else {
            require(items.size() == 1 && at + 1 < lines.size(),
                    "a keyword alone on its line has its count on the next", lines[at]);
            const auto next = platform::splitListItems(lines[++at]);
            require(next.size() == 1, "the count is the one item of its line", lines[at]);
            count = next[0].text;
        }
        int n = -1;
        require(
            platform::parseWholeNumber(count, n) && static_cast<size_t>(n) == record.lines.size(),
            "the count gives the number of answer lines", lines[at]);
        require(at + 1 + record.lines.size() <= lines.size() &&
                    std::equal(record.lines.begin(), record.lines.end(), lines.begin() + at + 1),
                "the answer lines are whole lines of the file after the count's", record.keyword);
        at += 1 + record.lines.size();
    }
    return at;
}

// The records as an author may write them, `layout` choosing for each one a
// blank line before it and its count on the keyword's line or the next. The
// line ends are CRLF, so that an answer line ending in a carriage return
// keeps it.
std::string writeAnswers(const std::vector<AnswerRecord>& records, std::string_view layout) {
    std::string out;
    for (size_t r = 0; r < records.size(); ++r) {
        const auto bits =
            layout.empty() ? 0u : static_cast<unsigned char>(layout[r % layout.size()]);
        if (bits & 1u) out += "\r\n";
        const AnswerRecord& record = records[r];
        // An empty keyword in quotes, or its line would be a blank one.
        out += record.keyword.empty() ? "\"\"" : platform::itemLine(record.keyword);
        out += (bits & 2u) ? "," : "\r\n";
        out += std::to_string(record.lines.size()) + "\r\n";
        for (const std::string& line : record.lines) out += line + "\r\n";
    }
    return out;
}

void requireSameRecords(const AnswerFile& got, const AnswerFile& want) {
    require(got.records.size() == want.records.size(), "every record written reads back");
    for (size_t r = 0; r < want.records.size(); ++r) {
        require(got.records[r].keyword == want.records[r].keyword &&
                    got.records[r].lines == want.records[r].lines,
                "a record written reads back as it was", want.records[r].keyword);
    }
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

    const size_t next = pastBlankLines(lines, requireRecordsInPlace(file, lines));
    if (file.fault.empty()) {
        require(next == lines.size(),
                "a file read without a fault holds only blank lines after its last record");
    } else {
        fuzzcheck::requireRefusal(file.fault, kFile, lines.size());
        const std::string at = kFile + ", line ";
        const size_t line = std::stoul(file.fault.substr(at.size()));
        require(line == next + 1 || line == next + 2,
                "the fault is in the record after the last one used", file.fault);
    }

    const AnswerFile written = korvath::parseAnswerFile(writeAnswers(file.records, text), kFile);
    require(written.fault.empty(), "records written read back without a fault", written.fault);
    requireSameRecords(written, file);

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
