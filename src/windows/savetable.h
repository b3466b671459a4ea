#pragma once
// The save-slot table "saves.drr": ten slots of three lines each, the
// description ("EMPTY" for a free slot), the difficulty word and the story
// progress.
#include <array>
#include <string>
#include <string_view>

#include "platform/gamefolder.h"

constexpr const char* kSaveTable = "saves.drr";
constexpr int kSlots = 10;

struct SaveSlot {
    std::string name = "EMPTY";
    std::string level = "level1";
    std::string prog = "1";
    bool operator==(const SaveSlot&) const = default;
};
using SaveTable = std::array<SaveSlot, kSlots>;  // slot 1 at index 0

// Reads the table. Slots the file does not hold whole (a short or missing
// file) are free slots; `note` then says so, and is empty otherwise.
SaveTable readSaveTable(const platform::GameFolder& folder, std::string& note);
// Replaces the table whole. Empty on success, else what went wrong.
std::string writeSaveTable(const platform::GameFolder& folder, const SaveTable& table);

// The table from the file's text, and the text the table is written as: one
// field a line, each read back as it stands (a description the file held in
// quotes, with a comma, say, is written in quotes again).
SaveTable parseSaveTable(std::string_view text, std::string& note);
std::string formatSaveTable(const SaveTable& table);

// A description as the player sees it saved: commas and line ends become
// blanks, leading blanks and double quotes go, and so do blanks at its end,
// so that it is written as a plain line.
std::string cleanDescription(std::string text);
