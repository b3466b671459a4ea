#pragma once
// A writer of list items of the fuzz targets' own, made from the format's
// description and not from the game's writer, so that a target can see
// whether a reader gives back what was written: an item ends at a comma or a
// line end; a reader skips blanks before an item and drops blanks and a
// carriage return after an unquoted one; an item in double quotes may hold
// all of these, but no double quote.
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {

// Whether an item must be quoted to be read back as it is.
inline bool needsQuotes(std::string_view item) {
    if (item.find(',') != std::string_view::npos) return true;
    if (item.empty()) return false;
    const char first = item.front(), last = item.back();
    return first == ' ' || first == '\t' || last == ' ' || last == '\t' || last == '\r';
}

// Whether an item can be written at all: no line end, and no double quote
// where it would be taken for the start or the end of a quoted item.
inline bool canWrite(std::string_view item) {
    if (item.find('\n') != std::string_view::npos) return false;
    if (!item.empty() && item.front() == '"') return false;
    return !needsQuotes(item) || item.find('"') == std::string_view::npos;
}

// The items that can be written, taken from the lines of `bytes`.
inline std::vector<std::string> writableItems(std::string_view bytes) {
    std::vector<std::string> items;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view item = bytes.substr(pos, end - pos);
        if (canWrite(item)) items.emplace_back(item);
        pos = end + 1;
    }
    return items;
}

// The items written one after another; item k is followed by a comma when
// bit k % 8 of `commas` is set, else by a line end.
inline std::string writeItems(const std::vector<std::string>& items, unsigned commas) {
    std::string file;
    for (size_t k = 0; k < items.size(); ++k) {
        file += needsQuotes(items[k]) ? "\"" + items[k] + "\"" : items[k];
        // A comma after the last item would make one item more.
        file += k + 1 < items.size() && (commas >> (k % 8) & 1u) ? ',' : '\n';
    }
    return file;
}

}  // namespace fuzzcheck
