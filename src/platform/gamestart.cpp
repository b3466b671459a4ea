#include "platform/gamestart.h"

#include <utility>

namespace platform {

namespace {

// A reason as the player reads it under "Korvath cannot start.": a sentence.
std::string asSentence(std::string reason) {
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = char(reason[0] - 'a' + 'A');
    if (!reason.empty() && reason.back() != '.') reason += '.';
    return reason;
}

}  // namespace

std::optional<StartedGame> startGame(const std::filesystem::path& program,
                                     const std::filesystem::path& installedData,
                                     const std::filesystem::path& user, std::string* refusal) {
    std::string error;
    auto cannotStart = [&] {
        *refusal = "Korvath cannot start.\n\n" + asSentence(error);
        return std::nullopt;
    };
    auto place = findGame(program, installedData, user, &error);
    if (!place) return cannotStart();
    FolderLock lock(place->folder.root());
    if (lock.busy()) {
        *refusal = "Korvath is already running with the game folder " +
                   place->folder.root().string() + ".";
        return std::nullopt;
    }
    if (!lock.held()) {
        error = lock.error();
        return cannotStart();
    }
    // From here on the game writes into the folder it locked, and only while
    // its name still leads there.
    place->folder.writeOnlyInto(lock.folder());
    if (!prepareGame(*place, &error)) return cannotStart();
    std::string undone;
    if (!place->folder.recoverInterruptedBatch(&undone, &error)) return cannotStart();
    return StartedGame{std::move(*place), std::move(lock), std::move(undone)};
}

}  // namespace platform
