#pragma once
// The title window: the window the program opens with, and the one every
// finished game comes back to.
#include <string>

#include "platform/app.h"

class titleform final : public platform::Form {
public:
    explicit titleform(platform::App& app);

    // 1 once the NEW GAME warning has been shown; lives for the whole run.
    int warned = 0;

    platform::CommandButton Command1{*this};  // VIEW INTRO
    platform::CommandButton Command2{*this};  // LOAD GAME
    platform::CommandButton Command3{*this};  // NEW GAME
    platform::CommandButton Command4{*this};  // QUIT
    platform::CommandButton Command5{*this};  // hidden, does nothing
    platform::Label Label1{*this};
    platform::MMControl MMControl1{*this};  // the title sound

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    void design() override;
};

// The file lists, all in the game folder itself.
constexpr const char* kMasterList = "mainlst.lst";  // master room files in "\levels\"
constexpr const char* kWorkingList = "filel0.lst";  // working room files in "\levels\"

// Copies every master room file over its working file, pairing the two lists
// by position. Both lists and every master are checked first; on any fault
// nothing is copied and the result is one message saying what is wrong.
// Empty on success.
std::string restoreWorkingRooms(const platform::GameFolder& folder);
