#include "platform/listitems.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

// Calls `each(line, number)` for every line of `text`, without its line end;
// a final line end adds no empty line.
template <typename Each>
void forEachLine(std::string_view text, Each each) {
    size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(line, ++number);
        pos = next;
    }
}

}  // namespace

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    // As many as there are line ends, and one more for a last line without
    // one: the vector never grows, and a file of blank lines costs no more.
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    forEachLine(text, [&](std::string_view line, int) { lines.emplace_back(line); });
    return lines;
}

std::vector<ListItem> splitListItems(std::string_view text) {
    std::vector<ListItem> items;
    // An item ends at a comma or a line end: never more than one item for
    // each of them and one more, so the vector never grows.
    items.reserve(static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                                    [](char c) { return c == '\n' || c == ','; })) +
                  1);
    forEachLine(text, [&](std::string_view line, int lineNo) {
        size_t pos = 0;
        for (;;) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
            std::string_view item;
            if (pos < line.size() && line[pos] == '"') {
                size_t close = line.find('"', pos + 1);
                if (close == std::string_view::npos) close = line.size();
                item = line.substr(pos + 1, close - pos - 1);
                pos = close + 1;
                // Whatever follows the closing quote up to the next comma is dropped.
                size_t comma = line.find(',', std::min(pos, line.size()));
                pos = comma == std::string_view::npos ? line.size() : comma;
            } else {
                size_t comma = line.find(',', pos);
                size_t end = comma == std::string_view::npos ? line.size() : comma;
                item = line.substr(pos, end - pos);
                // A carriage return at the end belongs to a line end (CR CR LF)
                // or is stray: either way it is no part of the item.
                while (!item.empty() &&
                       (item.back() == ' ' || item.back() == '\t' || item.back() == '\r'))
                    item.remove_suffix(1);
                pos = end;
            }
            items.push_back({std::string(item), lineNo});
            if (pos < line.size() && line[pos] == ',') {
                ++pos;
                continue;
            }
            break;
        }
    });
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

std::string itemLine(std::string_view text) {
    const bool needsQuotes =
        text.find(',') != std::string_view::npos ||
        (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                           text.back() == '\t' || text.back() == '\r'));
    return needsQuotes ? "\"" + std::string(text) + "\"" : std::string(text);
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
