/*
 * Converts the ten-slot inventory list to and from text with the platform list helpers, and reads
 * or writes it whole through the game folder.
 */
#include "playwindow/invlist.h"

#include <vector>

#include "platform/listitems.h"

InventoryList parseInventoryList(std::string_view text) {
    InventoryList names;
    const std::vector<platform::ListItem> items = platform::splitListItems(text);
    // Items past the tenth are dropped.
    for (size_t i = 0; i < kInventorySlots && i < items.size(); ++i) names[i] = items[i].text;
    return names;
}

std::string formatInventoryList(const InventoryList& names) {
    std::vector<std::string> lines;
    for (const std::string& name : names) lines.push_back(platform::itemLine(name));
    return platform::joinLines(lines);
}

InventoryList readInventoryList(const platform::GameFolder& folder, std::string* error) {
    std::string why;
    const auto text = folder.readText(kInventoryList, &why);
    if (text) return parseInventoryList(*text);
    // A file that exists but cannot be read reports why; a missing one stays silent.
    if (error && folder.find(kInventoryList)) *error = why;
    return {};
}

std::string writeInventoryList(const platform::GameFolder& folder, const InventoryList& names) {
    std::string error;
    if (!folder.writeText(kInventoryList, formatInventoryList(names), &error)) return error;
    return {};
}
