#pragma once
// The save-slot table "saves.drr": ten slots of three lines each, the
// description ("EMPTY" for a free slot), the difficulty word and the story
// progress.
#include <array>
#include <string>

#include "platform/gamefolder.h"

constexpr const char* kSaveTable = "saves.drr";
constexpr int kSlots = 10;

struct SaveSlot {
    std::string name = "EMPTY";
    std::string level = "level1";
    std::string prog = "1";
};
using SaveTable = std::array<SaveSlot, kSlots>;  // slot 1 at index 0

// Reads the table. Slots the file does not hold whole (a short or missing
// file) are free slots; `note` then says so, and is empty otherwise.
SaveTable readSaveTable(const platform::GameFolder& folder, std::string& note);
// The table as its file holds it: one value a line.
std::string formatSaveTable(const SaveTable& table);
// Replaces the table whole. Empty on success, else what went wrong.
std::string writeSaveTable(const platform::GameFolder& folder, const SaveTable& table);

// A description as the table can hold it: its lines are read back as list
// items, so commas and line ends become blanks, and leading blanks and
// double quotes go.
std::string cleanDescription(std::string text);
