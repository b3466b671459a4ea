#pragma once
// The save and load window. For now an empty window of its size with the
// mailbox label LOAD GAME posts "load" into.
#include "platform/app.h"

class fileform final : public platform::Form {
public:
    explicit fileform(platform::App& app);

    platform::Label datatransfer{*this};  // mailbox: "save" or "load"

private:
    void design() override;
};
