#pragma once
// The intro: four slides with a line each, and the intro music in a loop from
// the first CONTINUE on; the fifth CONTINUE hands over to the title window.
#include "platform/app.h"
#include "platform/controlarray.h"

class introform final : public platform::Form {
public:
    explicit introform(platform::App& app);

    // The slide shown, 0 for the window's own picture; 0 at every load.
    int introslide = 0;

    platform::Label label1_0{*this};
    platform::ControlArray<platform::Label> label1{*this, label1_0};
    platform::Label Label2{*this}, Label3{*this};
    platform::Label dialog{*this};            // the slide's line
    platform::CommandButton Command1{*this};  // CONTINUE
    platform::MMControl MMControl1{*this};    // the intro music
    platform::Timer Timer1{*this};            // loops the music

    void Form_Load() override;
    void Command1_Click();
    void Timer1_Timer();

private:
    void design() override;
};
