#pragma once
// The save and load window: ten slots, each a description, a difficulty, a
// story progress and a copy of every working room file. An innkeeper opens it
// to save ("save" posted on datatransfer), LOAD GAME to load ("load").
#include <array>
#include <string>

#include "platform/app.h"

class fileform final : public platform::Form {
public:
    explicit fileform(platform::App& app);

    void Form_Activate() override;
    void Command2_Click();  // NEXT
    void Command3_Click();  // PREVIOUS
    void gobutton_Click();  // Save or Load

    // ---- Fields
    int filemode = 0;                                                 // 1 save, 2 load
    int slotnumber = 1;                                               // 1..10
    std::array<std::string, 11> slotname{}, slotlevel{}, slotprog{};  // 1..10

    // ---- Controls
    platform::Label Label1{*this};  // "SLOT"
    platform::Label slot{*this};    // the slot number
    platform::TextBox filetxt{*this};
    platform::CommandButton gobutton{*this};
    platform::CommandButton Command2{*this};  // NEXT
    platform::CommandButton Command3{*this};  // PREVIOUS
    platform::Label Statuslbl{*this};         // why a save or load did not happen
    platform::Label datatransfer{*this};      // mailbox: "save" or "load"
    platform::Label datatransfer2{*this};     // mailbox: the story progress (save)
    platform::Label datatransfer3{*this};     // mailbox: the difficulty word (save)

private:
    void design() override;
    void showSlot();
    void saveGame();
    void loadGame();
};
