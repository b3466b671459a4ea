#pragma once
// Opening a game and a conversation in a headless test, the way the other
// windows do it.
#include <algorithm>
#include <string>

#include "platform/headless/headless.h"
#include "playwindow/invlist.h"
#include "playwindow/mygame.h"
#include "story/form2.h"
#include "support/playwindow.h"

namespace testing_support {

// A conversation as the play window opens one when the hero walks into the
// character `stem`: the conversation window's labels, the walkers stopped,
// `talking`, the inventory list, the window shown.
inline Form2& talkTo(platform::headless::Headless& h, Mygame& game, const std::string& stem) {
    Form2* talk = nullptr;
    h.app().dispatch([&] {
        talk = &h.app().ensureLoaded<Form2>();
        talk->Label2.Caption = stem;
        talk->datatransfer2.Caption = std::to_string(game.prognumber);
        if (game.difficulty >= 1 && game.difficulty <= 4)
            talk->datatransfer3.Caption = "level" + std::to_string(game.difficulty);
        game.Wanderguy.setEnabled(false);
        game.talking = 1;
        InventoryList names;
        std::copy(game.invitem.begin() + 1, game.invitem.begin() + 1 + names.size(), names.begin());
        writeInventoryList(h.app().folder(), names);
        h.app().show<Form2>();
    });
    return *talk;
}

// Types a word into the conversation and presses Enter.
inline void say(platform::headless::Headless& h, Form2& talk, const std::string& word) {
    h.type(talk.Text1, word);
    h.press(talk, 13);
}

}  // namespace testing_support
