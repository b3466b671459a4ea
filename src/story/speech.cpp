#include "story/speech.h"

#include <algorithm>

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

AnswerFile parseAnswerFile(std::string_view text, const std::string& fileName) {
    AnswerFile file;
    const std::vector<std::string> lines = platform::splitLines(text);
    auto blank = [](const std::string& line) {
        return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
    };
    size_t n = 0;
    auto stop = [&](size_t line, const std::string& why) {
        file.fault = fileName + ", line " + std::to_string(line + 1) + ": " + why +
                     "; the rest of the file is not used";
    };
    while (n < lines.size()) {
        // Blank lines after the last record end the file.
        if (std::all_of(lines.begin() + static_cast<long>(n), lines.end(), blank)) break;
        const auto items = platform::splitListItems(lines[n]);  // none for an empty line
        if (items.size() > 1) {
            stop(n, "a keyword line holds more than one item");
            break;
        }
        const std::string keyword = items.empty() ? std::string() : items[0].text;
        if (n + 1 == lines.size()) {
            stop(n, "the file ends after the keyword \"" + keyword + "\"");
            break;
        }
        int count = 0;
        const size_t left = lines.size() - n - 2;
        if (!platform::parseWholeNumber(lines[n + 1], count) || count < 0 ||
            static_cast<size_t>(count) > left) {
            stop(n + 1, "the line count after \"" + keyword +
                            "\" is not a whole number from 0 to " + std::to_string(left));
            break;
        }
        const auto first = lines.begin() + static_cast<long>(n + 2);
        file.records.push_back({keyword, {first, first + count}});
        n += 2 + static_cast<size_t>(count);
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
