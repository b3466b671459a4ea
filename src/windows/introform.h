#pragma once
// The intro slide show. For now an empty window of its size, so that VIEW INTRO
// has somewhere to go.
#include "platform/app.h"

class introform final : public platform::Form {
public:
    explicit introform(platform::App& app);

private:
    void design() override;
};
