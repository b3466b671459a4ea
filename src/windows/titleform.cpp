#include "windows/titleform.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playwindow/mygame.h"
#include "windows/fileform.h"
#include "windows/introform.h"
#include "windows/options.h"

namespace {

const char* const kWarningText =
    "Please Verify that your Display settings are set to 'Small Fonts' and your Keyboard "
    "Response is Maximized in the Control Panel.  Otherwise coordinate and movement delays "
    "problems may occur.  See README.NOW for instructions.";

const platform::Font kButtonFont{"AvantGarde Md BT", 12, true, false};

// A list's names; blank lines at its end are not names.
std::optional<std::vector<platform::ListItem>> readList(const platform::GameFolder& folder,
                                                        const char* list, std::string& error) {
    auto items = folder.readListItems(list, &error);
    if (!items) return std::nullopt;
    while (!items->empty() && items->back().text.empty()) items->pop_back();
    return items;
}

std::string at(const char* list, const platform::ListItem& item) {
    return std::string(list) + ", line " + std::to_string(item.line) + ": ";
}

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
    app().ensureLoaded<fileform>().datatransfer.Caption = "load";
    app().show<fileform>();
    unload();
}

// NEW GAME
void titleform::Command3_Click() {
    if (warned == 0) {
        app().messageBox("Warning!", kWarningText, platform::Icon::Exclamation);
        warned = 1;
    }
    app().show<options>();
    unload();
    // A new game starts from the master rooms, chosen difficulty or not.
    const std::string error = restoreWorkingRooms(app().folder());
    if (!error.empty()) app().messageBox("Korvath", error, platform::Icon::Exclamation);
}

// QUIT
void titleform::Command4_Click() {
    app().quit();
}

std::string restoreWorkingRooms(const platform::GameFolder& folder) {
    const std::string refused =
        "The rooms could not be reset for a new game; no room file was changed.\n\n";
    std::string error;
    auto masters = readList(folder, kMasterList, error);
    if (!masters) return refused + error;
    auto working = readList(folder, kWorkingList, error);
    if (!working) return refused + error;
    if (working->size() < masters->size())
        return refused + kWorkingList + " holds fewer names (" + std::to_string(working->size()) +
               ") than " + kMasterList + " (" + std::to_string(masters->size()) + ").";

    // Every pair is checked before the first copy, so a fault never leaves the
    // rooms half reset or copies a pair shifted against the other list.
    for (size_t k = 0; k < masters->size(); ++k) {
        const platform::ListItem& master = (*masters)[k];
        const platform::ListItem& work = (*working)[k];
        for (auto [list, item] : {std::pair{kMasterList, &master}, std::pair{kWorkingList, &work}})
            if (!platform::GameFolder::isPlainName(item->text))
                return refused + at(list, *item) + "\"" + item->text +
                       "\" is not a plain file name.";
        if (!folder.find("\\levels\\" + master.text))
            return refused + at(kMasterList, master) + "\"" + master.text +
                   "\" is not in the levels folder.";
    }
    for (size_t k = 0; k < masters->size(); ++k) {
        if (!folder.copyFile("\\levels\\" + (*masters)[k].text, "\\levels\\" + (*working)[k].text,
                             &error))
            return "The rooms could not all be reset for a new game.\n\n" + error;
    }
    return {};
}
