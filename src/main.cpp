// Korvath on the desktop: the game folder is the folder this program runs
// from; the first window is the title window.
#include "platform/desktop/desktop.h"
#include "windows/titleform.h"

int main(int argc, char** argv) {
    platform::desktop::Desktop desktop(argc, argv);
    return desktop.run([](platform::App& app) { app.show<titleform>(); });
}
