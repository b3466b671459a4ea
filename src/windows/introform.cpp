#include "windows/introform.h"

introform::introform(platform::App& app) : Form(app, "introform") {}

void introform::design() {
    Caption = "Korvath";
    ClientWidth = 9480;
    ClientHeight = 6630;
}
