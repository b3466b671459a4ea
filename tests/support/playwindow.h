#pragma once
// Opening the play window headless, the way the difficulty and load windows
// do: load it, post the words, show it.
#include <string>

#include "platform/headless/headless.h"
#include "playwindow/mygame.h"

namespace testing_support {

inline Mygame& openGame(platform::headless::Headless& h, const std::string& level = "level3",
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

// Presses `key` `times` times on the play window.
inline void press(platform::headless::Headless& h, Mygame& game, int key, int times = 1) {
    for (int n = 0; n < times; ++n) h.press(game, key);
}

}  // namespace testing_support
