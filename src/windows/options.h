#pragma once
// The difficulty window: four levels and DO IT UP!, which opens the play window.
#include "platform/app.h"

class options final : public platform::Form {
public:
    explicit options(platform::App& app);

    platform::OptionButton Option1{*this};  // "Super Psycho"
    platform::OptionButton Option2{*this};  // "McStud"
    platform::OptionButton Option3{*this};  // "Hero Number Zero"
    platform::OptionButton Option4{*this};  // "Total Wuss"
    platform::Label Label1{*this};
    platform::CommandButton Command1{*this};  // DO IT UP!

    void Command1_Click();

private:
    void design() override;
};
