/*
 * Lays out the help window in design: size, dark background, white fore colour and icon, then
 * three labels, a heading and two text blocks kept as constants, each placed, coloured and
 * captioned from one table row. The window has no event handlers; it only shows text.
 */
#include "windows/helpform.h"

namespace {

// Long enough to need the 7335-wide, 2535-tall label with word wrap on.
const char* const kHowToPlay =
    "How to use Korvath in the land of Verar : Use the arrow keys to move Korvath throughout "
    "the map.  Korvath can move in 8 directions : Northwest, North, Northeast, West, East, "
    "Southwest, South, Southeast.  The Space bar activates Korvath's sword.  Korvath also has "
    "the ability to have conversations with characters.  To accomplish this, Korvath needs to "
    "make contact with the character and a dialog box will appear.  ";

const char* const kHowToTalk =
    "In Conversation : The words a character shows in square brackets, such as [NEWS], are "
    "keywords.  When Korvath types in a keyword it will stimulate additional conversation.  "
    "These conversations are important as they may reveal secrets such as hidden levels in the "
    "game.  To end the conversation type in : bye or click the 'bye' button.";

}  // namespace

helpform::helpform(platform::App& app) : Form(app, "helpform") {}

void helpform::design() {
    Caption = "Korvath Help";
    ClientWidth = 8910;
    ClientHeight = 5805;
    BackColor = 0x400000;
    ForeColor = platform::colors::White;
    setIcon(app().designPicture("icon.png"));

    struct Text {
        platform::Label& label;
        int left, top, width, height;
        platform::Color color;
        bool bold;
        const char* caption;
    };
    // Only the heading is not bold. The two text blocks share left 600 and width 7335 and stack:
    // the first ends at 840 + 2535 = 3375, just above the second's top at 3480.
    for (const Text& t : {Text{Label1, 3120, 240, 3135, 615, 0x0000FF, false, "KORVATH HELP"},
                          Text{Label2, 600, 840, 7335, 2535, 0x0040C0, true, kHowToPlay},
                          Text{Label3, 600, 3480, 7335, 2175, 0xC000C0, true, kHowToTalk}}) {
        t.label.Left = t.left;
        t.label.Top = t.top;
        t.label.Width = t.width;
        t.label.Height = t.height;
        t.label.ForeColor = t.color;
        t.label.Transparent = true;
        t.label.WordWrap = true;
        // The size is fixed at 12 for all three labels; only the bold field comes from the row.
        t.label.font = {"MS Sans Serif", 12, t.bold, false};
        t.label.Caption = t.caption;
    }
}
