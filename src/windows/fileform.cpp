// The save and load window.
#include "windows/fileform.h"

#include "playwindow/mygame.h"
#include "windows/filelists.h"
#include "windows/savetable.h"
#include "windows/titleform.h"

namespace {

// The progress word a loaded game starts with, for a slot's progress text.
std::string progressWord(const std::string& prog) {
    for (int n = 1; n <= 21; ++n)
        if (prog == std::to_string(n)) return "prog" + prog;
    return {};
}

bool isLevelWord(const std::string& word) {
    return word == "level1" || word == "level2" || word == "level3" || word == "level4";
}

}  // namespace

fileform::fileform(platform::App& app) : Form(app, "fileform") {
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    gobutton.Click = [this] { gobutton_Click(); };
}

void fileform::design() {
    Caption = "Korvath";
    ClientWidth = 9480;
    ClientHeight = 6120;
    setPicture(app().designPicture("fileform.png"));
    setIcon(app().designPicture("icon.png"));

    struct Text {
        platform::Label& label;
        const char* caption;
        int left, top, width, height;
    };
    // The status line is wider and taller than the slot's heading, so that
    // the reason a save or load did not happen can be read whole.
    for (const Text& t :
         {Text{Label1, "SLOT", 120, 240, 855, 375}, Text{slot, "1", 1200, 240, 495, 375},
          Text{Statuslbl, "", 840, 2400, 5880, 1500}}) {
        t.label.Caption = t.caption;
        place(t.label, t.left, t.top, t.width, t.height);
        t.label.Transparent = true;
        t.label.WordWrap = true;
    }
    place(filetxt, 1920, 240, 1575, 375);
    filetxt.TabIndex = 0;

    struct Button {
        platform::CommandButton& button;
        const char* caption;
        int left, top, width, height, tabIndex;
    };
    for (const Button& b : {Button{gobutton, "SAVE", 480, 960, 1095, 375, 1},
                            Button{Command2, "NEXT", 2880, 960, 1575, 255, 2},
                            Button{Command3, "PREVIOUS", 2880, 1320, 1575, 255, 3}}) {
        b.button.Caption = b.caption;
        place(b.button, b.left, b.top, b.width, b.height);
        b.button.TabIndex = b.tabIndex;
    }

    datatransfer.Caption = "datatransfer";
    datatransfer2.Caption = "datatransfer2";
    datatransfer3.Caption = "datatransfer3";
    for (platform::Label* mailbox : {&datatransfer, &datatransfer2, &datatransfer3})
        mailbox->Visible = false;
    filetxt.setFocus();
}

void fileform::Form_Activate() {
    if (datatransfer.Caption == "save") filemode = 1;
    if (datatransfer.Caption == "load") filemode = 2;
    slotnumber = 1;
    slot.Caption = "1";
    if (filemode == 1) gobutton.Caption = "Save";
    if (filemode == 2) gobutton.Caption = "Load";
    std::string note;
    const SaveTable table = readSaveTable(app().folder(), note);
    if (!note.empty()) app().log().line(note);
    for (int s = 1; s <= kSlots; ++s) {
        slotname[s] = table[s - 1].name;
        slotlevel[s] = table[s - 1].level;
        slotprog[s] = table[s - 1].prog;
    }
    filetxt.Text = slotname[1];
}

// NEXT
void fileform::Command2_Click() {
    if (slotnumber < kSlots) ++slotnumber;
    showSlot();
}

// PREVIOUS
void fileform::Command3_Click() {
    if (slotnumber > 1) --slotnumber;
    showSlot();
}

void fileform::showSlot() {
    slot.Caption = std::to_string(slotnumber);
    filetxt.Text = slotname[slotnumber];
}

void fileform::gobutton_Click() {
    Statuslbl.Caption = "";
    if (filemode == 1) saveGame();
    if (filemode == 2) loadGame();
}

// The slot's room copies and the table with the slot's new entry are one
// change: a save that fails at any point leaves the slot as it was, its
// table entry included.
void fileform::saveGame() {
    filetxt.Text = cleanDescription(filetxt.Text);
    SaveTable table;
    for (int s = 1; s <= kSlots; ++s) table[s - 1] = {slotname[s], slotlevel[s], slotprog[s]};
    table[slotnumber - 1] = {filetxt.Text, datatransfer3.Caption, datatransfer2.Caption};

    // The game never writes a table that it would refuse to read.
    const std::string text = formatSaveTable(table);
    if (text.size() > platform::GameFolder::sizeLimitFor(kSaveTable).bytes) {
        Statuslbl.Caption = "The game was not saved: the description is too long.";
        return;
    }
    // "EMPTY" frees the slot: the table says so, its copies stay as they are.
    const bool freeing = filetxt.Text == "EMPTY";
    const std::string error =
        freeing ? writeSaveTable(app().folder(), table)
                : saveSlotRooms(app().folder(), slotnumber, {kSaveTable, {}, text});
    if (!error.empty()) {
        Statuslbl.Caption = "The game was not saved: " + error;
        return;
    }
    slotname[slotnumber] = table[slotnumber - 1].name;
    slotlevel[slotnumber] = table[slotnumber - 1].level;
    slotprog[slotnumber] = table[slotnumber - 1].prog;
    if (freeing) return;
    app().show<titleform>();
    unload();
}

void fileform::loadGame() {
    // A free slot has no copies to load, whatever the box says.
    if (filetxt.Text == "EMPTY" || slotname[slotnumber] == "EMPTY") return;
    if (!isLevelWord(slotlevel[slotnumber])) {
        Statuslbl.Caption = "The game was not loaded: slot " + std::to_string(slotnumber) +
                            " holds the difficulty \"" + slotlevel[slotnumber] +
                            "\", not level1 to level4.";
        return;
    }
    const std::string error = loadSlotRooms(app().folder(), slotnumber);
    if (!error.empty()) {
        Statuslbl.Caption = "The game was not loaded: " + error;
        return;
    }

    Mygame& game = app().ensureLoaded<Mygame>();
    if (!game.loaded()) {
        // Its first room was refused: the play window has told the player
        // and brought the title window back.
        unload();
        return;
    }
    game.datatransfer.Caption = slotlevel[slotnumber];
    if (const std::string word = progressWord(slotprog[slotnumber]); !word.empty())
        game.datatransfer3.Caption = word;
    app().show<Mygame>();
    unload();
}
