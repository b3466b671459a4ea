#pragma once
// Where the program finds its game.
//
// A build plays on the game folder staged beside its binary, reading and
// writing it in place. An installed game reads its data from the data folder
// installed with it (found relative to the binary's folder, e.g.
// "../share/games/korvath") and never writes there: what the game writes
// lives in the player's own folder ($XDG_DATA_HOME/korvath, else
// ~/.local/share/korvath), which every start completes with a copy of the
// data folder's working room files, save slots and save table that it lacks.
// The two folders never meet: neither is the other or lies inside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gamefolder.h"

namespace platform {

struct GamePlace {
    GameFolder folder;
    std::filesystem::path resources;  // the program's own pictures
    std::filesystem::path data;       // an installed game's data folder; empty for a build
};

// The mark a build puts into the game folder it stages beside its program.
// A program with this file beside it is a build's, and plays its folder in
// place, wherever that folder was copied; the install leaves the mark out,
// and no player makes a file of this name by chance.
// Its name is the build's (KORVATH_BUILD_MARK), which stages it.
inline constexpr std::string_view kBuildMark = KORVATH_BUILD_MARK;

// Whether the program in `program` is a build's: the mark is beside it.
bool isBuildFolder(const std::filesystem::path& program);

// The folder of the running program's binary; empty when it cannot be told.
std::filesystem::path programFolder();

// The player's folder for the game: `xdgDataHome`/korvath when that is an
// absolute path, else `home`/.local/share/korvath when that is one; empty
// otherwise (a relative path would name a different folder in every working
// folder the game is started from).
std::filesystem::path userDataFolder(const char* xdgDataHome, const char* home);

// Whether two folders are one, or one lies inside the other, as the file
// system resolves them: links are followed, and a folder reached by two names
// (a bind mount) is one folder. A folder that does not exist yet lies where
// its name would make it.
bool foldersMeet(const std::filesystem::path& a, const std::filesystem::path& b);

// The game of the program in `program`, found without writing anything. A
// program with the build's mark beside it plays that folder, read and written
// in place. Any other is installed: read from its data folder
// `program`/`installedData` and from `user`, written to `user` only, and
// never into a folder of the data, which are taken here once for every later
// check (GameFolder::dataFolders). Nullopt and a message naming the folders
// when the data folder is missing, is no folder or is closed to the player,
// when there is no player's folder, or when the two would meet.
std::optional<GamePlace> findGame(const std::filesystem::path& program,
                                  const std::filesystem::path& installedData,
                                  const std::filesystem::path& user, std::string* error);

// Of the folders the game writes in the player's folder `user` (the folder
// itself, its "levels" and "saves" in every spelling), the first that is one
// of the installed data's folders `dataFolders` or lies inside one, however
// it is reached (a symbolic link, a bind mount); nullopt when none is.
// Folders are compared by what they are, not by their names; a link to
// anywhere else is the player's affair.
std::optional<std::filesystem::path> writtenFolderInData(const std::vector<FolderId>& dataFolders,
                                                         const std::filesystem::path& user);

// Makes the game found ready to play, with its lock held: an installed game's
// player's folder is checked to lead nowhere into the data folder, then
// completed from it. False and a message when either fails; a folder that
// leads into the data, a link there that leads nowhere, or something other
// than a folder at the name of one, is refused before anything is written.
bool prepareGame(const GamePlace& game, std::string* error);

// Completes the player's folder `user` from the installed data folder `data`
// with what the game writes: "levels\*.dat", the "saves" folder and
// "saves.drr". The folders missing are made and the files missing copied;
// a file that is there, in any spelling, is the player's and is left as it
// is. A start that is interrupted leaves whole files only, and the next start
// copies the rest.
bool completeUserFolder(const std::filesystem::path& data, const std::filesystem::path& user,
                        std::string* error);

}  // namespace platform
