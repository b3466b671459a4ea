#pragma once
// The ending slide show. For now an empty window, so that the final boss's
// death has somewhere to go.
#include "platform/app.h"

class endform final : public platform::Form {
public:
    explicit endform(platform::App& app) : Form(app, "endform") {}

private:
    void design() override { Caption = "Korvath"; }
};
