/*
 * Lays out the about window once, in design: size, background and icon first, then the three
 * labels from one table, so every label gets its place, colour and caption from a row and adding a
 * label means adding a row.
 */
#include "windows/aboutfrm.h"

aboutfrm::aboutfrm(platform::App& app) : Form(app, "aboutfrm") {}

void aboutfrm::design() {
    Caption = "ABOUT KORVATH";
    ClientWidth = 6420;
    ClientHeight = 3990;
    BackColor = 0x004040;
    setIcon(app().designPicture("icon.png"));

    struct Text {
        platform::Label& label;
        int left, top, width, height;
        platform::Color color;
        const char* caption;
    };
    for (const Text& t :
         {Text{Label1, 480, 240, 2415, 1215, 0x0000FF, "KORVATH\r\nVersion 1.0"},
          Text{Label2, 120, 1920, 6135, 1095, 0x008000,
               "Visit the makers of Korvath at www.korvath.example.org for news and hints!"},
          Text{Label3, 120, 3120, 6015, 975, 0x800000,
               "More old-time adventures wait at www.verar.example.net"}}) {
        // All three labels share transparency, word wrap and the same font settings; only
        // position, colour and text differ from row to row.
        t.label.Left = t.left;
        t.label.Top = t.top;
        t.label.Width = t.width;
        t.label.Height = t.height;
        t.label.ForeColor = t.color;
        t.label.Transparent = true;
        t.label.WordWrap = true;
        t.label.font = {"MS Sans Serif", 12, true, true};
        t.label.Caption = t.caption;
    }
}
