#pragma once
// The help window: how to play and how to talk with the people of Verar.
// Opened from the play window's menu; it has no behaviour of its own.
#include "platform/app.h"

class helpform final : public platform::Form {
public:
    explicit helpform(platform::App& app);

    platform::Label Label1{*this};  // "KORVATH HELP"
    platform::Label Label2{*this};  // how to play
    platform::Label Label3{*this};  // how to talk

private:
    void design() override;
};
