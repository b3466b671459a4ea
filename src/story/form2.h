#pragma once
// The conversation window. (For now only the labels the play window posts
// into when the hero walks into a character.)
#include "platform/app.h"

class Form2 final : public platform::Form {
public:
    explicit Form2(platform::App& app) : Form(app, "Form2") {}

    platform::Label Label2{*this};         // the character's sprite stem
    platform::Label datatransfer2{*this};  // the story progress number
    platform::Label datatransfer3{*this};  // the difficulty word

private:
    void design() override { Caption = "Korvath"; }
};
