// Korvath on the desktop; the first window is the title window. A build plays
// on the game folder staged beside the binary; an installed game reads its
// data from the data folder installed with it and keeps what it writes in the
// player's own folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/desktop/desktop.h"
#include "platform/folderlock.h"
#include "platform/installedgame.h"
#include "windows/titleform.h"

namespace {

// Tells why the game does not play, on the terminal and in a message box.
int refuse(int argc, char** argv, const std::string& text) {
    std::fprintf(stderr, "korvath: %s\n", text.c_str());
    platform::desktop::Desktop desktop(argc, argv, platform::GameFolder(), {});
    desktop.messageBox("Korvath", text, platform::Icon::Exclamation);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Where the game is; then, before anything there is read or made, the
    // lock on the folder it writes; then that folder made ready and a change
    // cut short by a crash undone.
    std::string error;
    auto game = platform::findGame(
        platform::programFolder(), KORVATH_INSTALLED_DATA,
        platform::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), &error);
    if (!game) return refuse(argc, argv, "Korvath cannot start.\n\n" + error);
    const platform::FolderLock lock(game->lockFile);
    if (lock.busy())
        return refuse(argc, argv,
                      "Korvath is already running with the game folder " +
                          game->folder.root().string() + ".");
    if (!lock.held()) return refuse(argc, argv, "Korvath cannot start.\n\n" + lock.error());
    if (!platform::prepareGame(*game, &error))
        return refuse(argc, argv, "Korvath cannot start.\n\n" + error);
    // A change to the game folder that a crash cut short is undone before
    // anything reads a room.
    std::string undone;
    if (!game->folder.recoverInterruptedBatch(&undone, &error))
        return refuse(argc, argv, "Korvath cannot start.\n\n" + error);
    platform::desktop::Desktop desktop(argc, argv, std::move(game->folder), game->resources);
    return desktop.run([&undone](platform::App& app) {
        if (!undone.empty()) app.log().line(undone);
        app.show<titleform>();
    });
}
