#include "windows/options.h"

#include "playwindow/mygame.h"

options::options(platform::App& app) : Form(app, "options") {
    Command1.Click = [this] { Command1_Click(); };
}

void options::design() {
    Caption = "Korvath";
    ClientWidth = 9480;
    ClientHeight = 6120;
    setPicture(app().designPicture("options.png"));
    setIcon(app().designPicture("icon.png"));

    struct Choice {
        platform::OptionButton& option;
        const char* caption;
        int top, height;
    };
    int tabIndex = 0;
    for (const Choice& c :
         {Choice{Option1, "Super Psycho", 120, 735}, Choice{Option2, "McStud", 840, 375},
          Choice{Option3, "Hero Number Zero", 1200, 375},
          Choice{Option4, "Total Wuss", 1560, 495}}) {
        c.option.Caption = c.caption;
        c.option.Left = 3120;
        c.option.Top = c.top;
        c.option.Width = 2655;
        c.option.Height = c.height;
        c.option.BackColor = platform::colors::Red;
        c.option.font = {"Stylus BT", 12, false, false};
        c.option.TabIndex = tabIndex++;
    }

    Label1.Caption = "SELECT DIFFICULTY LEVEL :";
    Label1.Left = 120;
    Label1.Top = 360;
    Label1.Width = 2535;
    Label1.Height = 615;
    Label1.Transparent = true;

    Command1.Caption = "DO IT UP!";
    Command1.Left = 2280;
    Command1.Top = 2400;
    Command1.Width = 2415;
    Command1.Height = 735;
    Command1.Default = true;
    Command1.TabIndex = 5;
}

// DO IT UP!
void options::Command1_Click() {
    const char* word = Option1.Value()   ? "level1"
                       : Option2.Value() ? "level2"
                       : Option3.Value() ? "level3"
                       : Option4.Value() ? "level4"
                                         : nullptr;
    // A game needs a difficulty: without one the click is refused, and the
    // player is told why.
    if (word == nullptr) {
        app().messageBox("Korvath", "Choose a difficulty first.", platform::Icon::Information);
        return;
    }

    Mygame& game = app().ensureLoaded<Mygame>();
    if (!game.loaded()) {
        // The first room could not be read: the play window has already
        // told the player and brought the title window back.
        unload();
        return;
    }
    game.datatransfer.Caption = word;
    app().show<Mygame>();
    unload();
}
