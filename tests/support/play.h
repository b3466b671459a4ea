#pragma once
// Opening a game in a headless test, the way the other windows do it.
#include <string>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"

namespace testing_support {

// The play window as the load window opens it: loaded, the level word and a
// progress word posted, shown.
inline Mygame& openGame(platform::headless::Headless& h, const std::string& level,
                        const std::string& progress = "") {
    Mygame* game = nullptr;
    h.app().dispatch([&] {
        game = &h.app().ensureLoaded<Mygame>();
        game->datatransfer.Caption = level;
        if (!progress.empty()) game->datatransfer3.Caption = progress;
        h.app().show<Mygame>();
    });
    return *game;
}

}  // namespace testing_support
