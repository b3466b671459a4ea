#pragma once
// Where the program finds its game.
//
// A build plays on the game folder staged beside its binary, reading and
// writing it in place. An installed game reads its data from the data folder
// installed with it (found relative to the binary's folder, e.g.
// "../share/korvath") and never writes there: what the game writes lives in
// the player's own folder ($XDG_DATA_HOME/korvath, else ~/.local/share/korvath),
// which the first start fills with a copy of the data folder's working room
// files, save slots and save table.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gamefolder.h"

namespace platform {

struct GamePlace {
    GameFolder folder;
    std::filesystem::path resources;  // the program's own pictures
};

// The folder of the running program's binary; empty when it cannot be told.
std::filesystem::path programFolder();

// The player's folder for the game: `xdgDataHome`/korvath when that is an
// absolute path, else `home`/.local/share/korvath; empty when neither is known.
std::filesystem::path userDataFolder(const char* xdgDataHome, const char* home);

// The game of the program in `program`. A folder that holds a "levels"
// folder is a game folder of its own (a build). Otherwise, when the data
// folder `program`/`installedData` exists, the game is installed: read from
// it and from `user`, written to `user` only, which is made first when it does
// not exist yet. Otherwise the program's folder, as a build's. Nullopt and a
// message when the player's folder cannot be made.
std::optional<GamePlace> findGame(const std::filesystem::path& program,
                                  const std::filesystem::path& installedData,
                                  const std::filesystem::path& user, std::string* error);

// Fills the player's folder `user` with a copy of the files of `data` that the
// game writes: "levels\*.dat", the "saves" folder and "saves.drr". A folder
// that exists is the player's and is left as it is. The copy is made in a
// folder beside `user` and renamed into place at the end, so a first start
// that is interrupted leaves no half-filled folder: the next start copies anew.
bool makeUserFolder(const std::filesystem::path& data, const std::filesystem::path& user,
                    std::string* error);

}  // namespace platform
