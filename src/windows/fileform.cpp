#include "windows/fileform.h"

fileform::fileform(platform::App& app) : Form(app, "fileform") {}

void fileform::design() {
    Caption = "Korvath";
    ClientWidth = 9480;
    ClientHeight = 6120;
    datatransfer.Caption = "datatransfer";
    datatransfer.Visible = false;
}
