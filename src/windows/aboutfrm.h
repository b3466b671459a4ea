#pragma once
// The about window: the game's name and version, and where to read more.
// Opened from the play window's menu; it has no behaviour of its own.
#include "platform/app.h"

class aboutfrm final : public platform::Form {
public:
    explicit aboutfrm(platform::App& app);

    platform::Label Label1{*this};  // name and version
    platform::Label Label2{*this};  // the makers' web page
    platform::Label Label3{*this};  // a second web page

private:
    void design() override;
};
