#pragma once
// The inventory list "invlist.dat": ten lines, one item each, the names of
// the items the hero carries (an empty line: nothing in that slot). The play
// window writes it when a conversation starts, the conversation window reads it.
#include <array>
#include <string>
#include <string_view>

#include "platform/gamefolder.h"

constexpr const char* kInventoryList = "invlist.dat";
constexpr size_t kInventorySlots = 10;
using InventoryList = std::array<std::string, kInventorySlots>;  // slot 1 at index 0

// The first ten items of the text; slots it does not fill are empty.
InventoryList parseInventoryList(std::string_view text);
// Ten lines, each reading back as its name (in quotes when it holds a comma).
std::string formatInventoryList(const InventoryList& names);

// A missing file reads as an empty list; so does one that cannot be read or
// is above its size limit, and `error` then says why.
InventoryList readInventoryList(const platform::GameFolder& folder, std::string* error = nullptr);
// Replaces the list whole. Empty on success, else what went wrong.
std::string writeInventoryList(const platform::GameFolder& folder, const InventoryList& names);
