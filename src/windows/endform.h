#pragma once
// The ending: the final boss's fall and three slides with a line each, "THE
// END" on the last, and the wind in a loop; the fourth CONTINUE hands over to
// the title window.
#include "platform/app.h"

class endform final : public platform::Form {
public:
    explicit endform(platform::App& app);

    // The slide shown, 0 for the window's own picture; 0 at every load.
    int endslide = 0;

    platform::Label dialog{*this};            // the slide's line
    platform::Label Label1{*this};            // "THE END"
    platform::CommandButton Command1{*this};  // CONTINUE
    platform::MMControl MMControl1{*this};    // the ending's music
    platform::Timer Timer1{*this};            // loops the music

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();
    void Timer1_Timer();

private:
    void design() override;
};
