#include "platform/listitems.h"

#include <algorithm>
#include <charconv>

namespace platform {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        pos = next;
    }
    return lines;
}

std::vector<ListItem> splitListItems(std::string_view text) {
    std::vector<ListItem> items;
    const auto lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int lineNo = static_cast<int>(n) + 1;
        size_t pos = 0;
        for (;;) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
            std::string item;
            if (pos < line.size() && line[pos] == '"') {
                size_t close = line.find('"', pos + 1);
                if (close == std::string::npos) close = line.size();
                item = line.substr(pos + 1, close - pos - 1);
                pos = close + 1;
                // Whatever follows the closing quote up to the next comma is dropped.
                size_t comma = line.find(',', std::min(pos, line.size()));
                pos = comma == std::string::npos ? line.size() : comma;
            } else {
                size_t comma = line.find(',', pos);
                size_t end = comma == std::string::npos ? line.size() : comma;
                item = line.substr(pos, end - pos);
                // A carriage return at the end belongs to a line end (CR CR LF)
                // or is stray: either way it is no part of the item.
                while (!item.empty() &&
                       (item.back() == ' ' || item.back() == '\t' || item.back() == '\r'))
                    item.pop_back();
                pos = end;
            }
            items.push_back({std::move(item), lineNo});
            if (pos < line.size() && line[pos] == ',') {
                ++pos;
                continue;
            }
            break;
        }
    }
    return items;
}

std::string joinLines(const std::vector<std::string>& values) {
    std::string out;
    for (const auto& v : values) {
        out += v;
        out += '\n';
    }
    return out;
}

bool parseWholeNumber(std::string_view text, int& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;  // one sign only
    }
    if (text.empty()) return false;
    long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    if (v < -32768 || v > 32767) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace platform
