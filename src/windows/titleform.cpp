/*
 * Runs the title window. The constructor wires the four visible buttons' Click events to their
 * handlers. `design` lays out a title picture, four captioned buttons, a hidden and disabled fifth
 * button and a red transparent label. `Form_Load` opens and plays a sound as soon as the window
 * loads. Every handler except QUIT shows another window and then unloads this one. NEW GAME also
 * restores the working rooms and, if that fails, swaps the options window back for the title.
 */
#include "windows/titleform.h"

#include <string>

#include "windows/fileform.h"
#include "windows/filelists.h"
#include "windows/introform.h"
#include "windows/options.h"

namespace {

// Shown by NEW GAME only while `warned` is 0, which keeps it to one showing per titleform
// instance.
const char* const kWarningText =
    "Please Verify that your Display settings are set to 'Small Fonts' and your Keyboard "
    "Response is Maximized in the Control Panel.  Otherwise coordinate and movement delays "
    "problems may occur.  See README.NOW for instructions.";

const platform::Font kButtonFont{"AvantGarde Md BT", 12, true, false};

}  // namespace

titleform::titleform(platform::App& app) : Form(app, "titleform") {
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
}

void titleform::design() {
    Caption = "Korvath";
    ClientWidth = 9480;
    ClientHeight = 6465;
    setPicture(app().designPicture("title.png"));
    setIcon(app().designPicture("icon.png"));

    struct Button {
        platform::CommandButton& button;
        const char* caption;
        int left, top, width, height, tabIndex;
    };
    // Tab indices run 0, 3, 4 and 5 here, and `Command5` takes 6 below, so indices 1 and 2 go to
    // no button of this window.
    for (const Button& b : {Button{Command1, "VIEW &INTRO", 720, 3600, 1335, 735, 0},
                            Button{Command2, "&LOAD GAME", 720, 4440, 1335, 735, 3},
                            Button{Command3, "&NEW GAME", 720, 5400, 1335, 735, 4},
                            Button{Command4, "&QUIT", 7800, 4320, 1335, 735, 5}}) {
        b.button.Caption = b.caption;
        place(b.button, b.left, b.top, b.width, b.height);
        b.button.TabIndex = b.tabIndex;
        b.button.font = kButtonFont;
    }
    Command5.Caption = "Command5";
    place(Command5, 4800, 720, 1455, 495);
    Command5.Visible = false;
    Command5.Enabled = false;
    Command5.TabIndex = 6;

    place(Label1, 240, 5640, 9135, 615);
    Label1.ForeColor = platform::colors::Red;
    Label1.Transparent = true;
}

void titleform::Form_Load() {
    MMControl1.DeviceType = "waveaudio";
    MMControl1.FileName = "\\sounds\\curse.snd";
    MMControl1.Command("Open");
    MMControl1.Command("play");
}

// VIEW INTRO
void titleform::Command1_Click() {
    app().show<introform>();
    unload();
}

// LOAD GAME
void titleform::Command2_Click() {
    // `ensureLoaded` gives the fileform instance before it is shown, so the "load" caption is
    // already in place when `show` runs.
    app().ensureLoaded<fileform>().datatransfer.Caption = "load";
    app().show<fileform>();
    unload();
}

// NEW GAME
void titleform::Command3_Click() {
    // `warned` is set right after the box, so a second NEW GAME on the same titleform goes
    // straight to options.
    if (warned == 0) {
        app().messageBox("Warning!", kWarningText, platform::Icon::Exclamation);
        warned = 1;
    }
    // The options window is shown and this one unloaded before the restore. A failure below
    // therefore has to undo both steps.
    app().show<options>();
    unload();
    // A new game starts from the master rooms, chosen difficulty or not.
    const std::string error = restoreWorkingRooms(app().folder());
    if (error.empty()) return;
    // Without them the game would start on the rooms of the game before.
    app().messageBox("Korvath", error, platform::Icon::Exclamation);
    // Unloads options and shows a title window again, so the player is back where NEW GAME was
    // pressed.
    app().form<options>().unload();
    app().show<titleform>();
}

// QUIT
void titleform::Command4_Click() {
    app().quit();
}
