#pragma once
// The file lists and the copying they drive: NEW GAME puts the master rooms
// back over the working room files, saving copies the working room files into
// a slot, loading copies a slot back over them. Each list names one file per
// line, and two lists are paired by position.
#include <string>
#include <vector>

#include "platform/gamefolder.h"

// The lists, all in the game folder itself.
constexpr const char* kMasterList = "mainlst.lst";  // master room files in "\levels\"
constexpr const char* kWorkingList = "filel0.lst";  // working room files in "\levels\"
// "filel1.lst".."filel10.lst": the copies of save slot 1..10 in "\saves\".
std::string slotList(int slot);

// One side of a copy: a list and the folder its names lie in.
struct ListedFiles {
    std::string list;
    const char* folder;  // "levels" or "saves"
};

// Copies every file `from` names over the file at the same position in `to`,
// and writes `alsoWritten` in the same change. Both lists are read and
// checked whole first (one plain name per line, the partner at least as long,
// every source present); then the files are replaced all together or not at
// all (GameFolder::replaceFiles). On any fault the result says what is wrong,
// naming the list and the line, and nothing has changed unless `partlyDone`
// is set (putting the old files back failed too). Empty on success.
std::string copyListedFiles(const platform::GameFolder& folder, const ListedFiles& from,
                            const ListedFiles& to,
                            const std::vector<platform::GameFolder::Replacement>& alsoWritten = {},
                            bool* partlyDone = nullptr);

// NEW GAME: every master room over its working room file. Empty on success,
// else one message for the player.
std::string restoreWorkingRooms(const platform::GameFolder& folder);
// Save: the working room files into slot 1..10, with `table` (the save
// table's new contents) written in the same change, so that a slot's copies
// and its entry change together. Load: the slot's copies back over the
// working room files. Empty on success, else what went wrong.
std::string saveSlotRooms(const platform::GameFolder& folder, int slot,
                          const platform::GameFolder::Replacement& table);
std::string loadSlotRooms(const platform::GameFolder& folder, int slot);
