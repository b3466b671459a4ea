#include "story/speech.h"

#include "platform/listitems.h"

namespace korvath {

std::vector<std::string> parseGreeting(std::string_view text) {
    std::vector<std::string> items;
    for (const platform::ListItem& item : platform::splitListItems(text)) {
        if (items.size() == kGreetingItems) break;
        items.push_back(item.text);
    }
    return items;
}

namespace {

// A line of nothing but blanks: no item, where a keyword may stand.
bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

AnswerFile parseAnswerFile(std::string_view text, const std::string& fileName) {
    AnswerFile file;
    const std::vector<std::string> lines = platform::splitLines(text);
    auto stop = [&](size_t line, const std::string& why) {
        file.fault = fileName + ", line " + std::to_string(line + 1) + ": " + why +
                     "; the rest of the file is not used";
    };
    size_t n = 0;
    for (;;) {
        while (n < lines.size() && isBlank(lines[n])) ++n;
        if (n == lines.size()) break;
        // The keyword is the first item of its line; the count is the item
        // after it, on the same line or alone on the next one. Either way the
        // answer lines start on the line after the count's.
        const std::vector<platform::ListItem> items = platform::splitListItems(lines[n]);
        const std::string& keyword = items[0].text;
        size_t countAt = n;
        std::vector<platform::ListItem> countItems(items.begin() + 1, items.end());
        if (countItems.empty()) {
            if (++countAt == lines.size()) {
                stop(n, "the file ends after the keyword \"" + keyword + "\"");
                break;
            }
            countItems = platform::splitListItems(lines[countAt]);  // none for an empty line
        }
        int count = 0;
        const size_t left = lines.size() - countAt - 1;
        if (countItems.empty() || !platform::parseWholeNumber(countItems[0].text, count) ||
            count < 0 || static_cast<size_t>(count) > left) {
            stop(countAt, "the line count after \"" + keyword +
                              "\" is not a whole number from 0 to " + std::to_string(left));
            break;
        }
        if (countItems.size() > 1) {
            stop(countAt, "more follows the line count after \"" + keyword + "\" on its line");
            break;
        }
        const auto first = lines.begin() + static_cast<long>(countAt + 1);
        file.records.push_back({keyword, {first, first + count}});
        n = countAt + 1 + static_cast<size_t>(count);
    }
    return file;
}

Answer findAnswer(const AnswerFile& file, std::string_view word) {
    Answer answer;
    for (const AnswerRecord& record : file.records) {
        if (record.keyword != word) continue;
        answer.found = true;
        answer.keylines = static_cast<int>(record.lines.size());
        for (const std::string& line : record.lines) {
            if (answer.lines.size() == kAnswerLines) break;
            answer.lines.push_back(line);
        }
    }
    return answer;
}

}  // namespace korvath
