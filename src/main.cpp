// Korvath on the desktop; the first window is the title window. A build plays
// on the game folder staged beside the binary; an installed game reads its
// data from the data folder installed with it and keeps what it writes in the
// player's own folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/desktop/desktop.h"
#include "platform/installedgame.h"
#include "windows/titleform.h"

int main(int argc, char** argv) {
    std::string error;
    auto game = platform::findGame(
        platform::programFolder(), KORVATH_INSTALLED_DATA,
        platform::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), &error);
    // A change to the game folder that a crash cut short is undone before
    // anything reads a room.
    std::string undone;
    if (game && !game->folder.recoverInterruptedBatch(&undone, &error)) game.reset();
    if (!game) {
        std::fprintf(stderr, "korvath: %s\n", error.c_str());
        platform::desktop::Desktop desktop(argc, argv, platform::GameFolder(), {});
        desktop.messageBox("Korvath", "Korvath cannot start.\n\n" + error,
                           platform::Icon::Exclamation);
        return 1;
    }
    platform::desktop::Desktop desktop(argc, argv, std::move(game->folder), game->resources);
    return desktop.run([&undone](platform::App& app) {
        if (!undone.empty()) app.log().line(undone);
        app.show<titleform>();
    });
}
