// Korvath on the desktop: the game folder is the folder this program runs
// from; the first window is the title window.
#include "platform/app.h"
#include "platform/desktop/desktop.h"
#include "platform/form.h"

namespace {

// Stands in for the title window until it is written.
class FirstWindow final : public platform::Form {
public:
    explicit FirstWindow(platform::App& app) : Form(app, "FirstWindow") {}

private:
    void design() override {
        Caption = "Korvath";
        ClientWidth = 9480;
        ClientHeight = 6465;
    }
};

// The window the program opens at start.
void showFirstWindow(platform::App& app) {
    app.show<FirstWindow>();
}

}  // namespace

int main(int argc, char** argv) {
    platform::desktop::Desktop desktop(argc, argv);
    return desktop.run(showFirstWindow);
}
