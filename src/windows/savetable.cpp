/*
 * Reads and writes the save table as a flat list of items, three per slot in the order name,
 * level, prog. Reading copes with a short or unreadable file: the remaining slots keep their
 * SaveSlot defaults, and note says so.
 */
#include "windows/savetable.h"

#include <algorithm>
#include <vector>

SaveTable readSaveTable(const platform::GameFolder& folder, std::string& note) {
    SaveTable table;
    note.clear();
    std::string error;
    auto items = folder.readListItems(kSaveTable, &error);
    if (!items) {
        note = error + "; every slot is free";
        return table;
    }
    // Only whole triples count: 25 items fill slots 1 to 8 and ignore the 25th. More than 30 items
    // are capped at ten slots, and no note is set.
    const size_t whole = std::min<size_t>(items->size() / 3, kSlots);
    for (size_t s = 0; s < whole; ++s)
        table[s] = {(*items)[s * 3].text, (*items)[s * 3 + 1].text, (*items)[s * 3 + 2].text};
    if (whole < kSlots)
        note = std::string(kSaveTable) + " holds " + std::to_string(items->size()) +
               " items, not 30; slots " + std::to_string(whole + 1) + " to 10 are free";
    return table;
}

std::string formatSaveTable(const SaveTable& table) {
    std::vector<std::string> lines;
    for (const SaveSlot& slot : table) {
        lines.push_back(slot.name);
        lines.push_back(slot.level);
        lines.push_back(slot.prog);
    }
    return platform::joinLines(lines);
}

std::string writeSaveTable(const platform::GameFolder& folder, const SaveTable& table) {
    std::string error;
    if (!folder.writeText(kSaveTable, formatSaveTable(table), &error)) return error;
    return {};
}

// Trace: ` "a,b` becomes ` "a b`, then everything before the first character that is not a blank,
// tab or quote is cut, giving "a b"; trailing blanks are kept.
std::string cleanDescription(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == ',' || c == '\r' || c == '\n'; }, ' ');
    const size_t start = text.find_first_not_of(" \t\"");
    return start == std::string::npos ? std::string() : text.substr(start);
}
