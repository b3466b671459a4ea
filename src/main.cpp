// Korvath on the desktop; the first window is the title window. A build plays
// on the game folder staged beside the binary; an installed game reads its
// data from the data folder installed with it and keeps what it writes in the
// player's own folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/desktop/desktop.h"
#include "platform/gamestart.h"
#include "windows/titleform.h"

int main(int argc, char** argv) {
    std::string refusal;
    auto game = platform::startGame(
        platform::programFolder(), KORVATH_INSTALLED_DATA,
        platform::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), &refusal);
    if (!game) {
        // Why the game does not play, on the terminal and in a message box.
        std::fprintf(stderr, "korvath: %s\n", refusal.c_str());
        platform::desktop::Desktop desktop(argc, argv, platform::GameFolder(), {});
        desktop.messageBox("Korvath", refusal, platform::Icon::Exclamation);
        return 1;
    }
    platform::desktop::Desktop desktop(argc, argv, std::move(game->place.folder),
                                       game->place.resources);
    return desktop.run([&undone = game->undone](platform::App& app) {
        if (!undone.empty()) app.log().line(undone);
        app.show<titleform>();
    });
}
