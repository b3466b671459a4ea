#pragma once
// The title window: the window the program opens with, and the one every
// finished game comes back to.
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
