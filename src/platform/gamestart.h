#pragma once
// The start of the game, before its first window: where the game is, the lock
// on the folder it writes (the only folder it writes from then on), that
// folder made ready, and a change to it that a crash cut short undone. In
// this order: a start that is refused because another game plays on the
// folder has read and written nothing of it.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/folderlock.h"
#include "platform/installedgame.h"

namespace platform {

struct StartedGame {
    GamePlace place;
    FolderLock lock;     // held for as long as the game plays
    std::string undone;  // for the log: the files a crashed change put back; usually empty
};

// The game of the program in `program` (see findGame), ready to play; nullopt
// and the text to show the player when it cannot start: "Korvath is already
// running with the game folder <folder>." or "Korvath cannot start." and why.
std::optional<StartedGame> startGame(const std::filesystem::path& program,
                                     const std::filesystem::path& installedData,
                                     const std::filesystem::path& user, std::string* refusal);

}  // namespace platform
