/*
 * Runs the intro slide show. Load resets introslide, and each CONTINUE click shows the next
 * picture and caption from kSlides. The first click also starts the intro music and its loop
 * timer, which restarts the piece whenever it stops. The click after the fourth slide opens the
 * title window and unloads this one.
 */
#include "windows/introform.h"

#include <string>

#include "windows/slidemusic.h"
#include "windows/titleform.h"

namespace {

constexpr const char* kMusic = "intro.mus";

struct Slide {
    const char* picture;
    const char* caption;
};
// introslide 1..4
constexpr Slide kSlides[] = {
    {"intro1.pic", "Korvath - 'Ho-hum, I wonder where Evil resides today'"},
    {"intro2.pic", "Wizard - 'Korvath, Verar awaits!!!!!'"},
    {"intro3.pic", "Wizard - 'We the Miyani suffer from the oppression of the Subaki'"},
    {"intro4.pic", "Korvath - 'I will travel to Verar, as I have sworn to fight evil everywhere!'"},
};
// Must match the number of entries in kSlides, which Command1_Click reads at introslide - 1.
constexpr int kLastSlide = 4;

}  // namespace

introform::introform(platform::App& app) : Form(app, "introform") {
    Command1.Click = [this] { Command1_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void introform::design() {
    Caption = "Korvath";
    ClientWidth = 9480;
    ClientHeight = 6630;
    setPicture(app().designPicture("intro.png"));
    setIcon(app().designPicture("icon.png"));

    // These three labels only get transparency here; design gives them no place or caption.
    for (platform::Label* empty : {&label1_0, &Label2, &Label3}) empty->Transparent = true;
    place(dialog, 480, 5400, 7695, 1215);
    dialog.Transparent = true;
    dialog.ForeColor = platform::colors::Red;
    dialog.font = {"Times New Roman", 14.25, true, true};
    dialog.WordWrap = true;
    Command1.Caption = "CONTINUE";
    place(Command1, 4320, 6120, 1335, 375);
    Command1.font = {"MS Sans Serif", 8.25, true, true};
    Timer1.setInterval(1);
    Timer1.setEnabled(false);
}

void introform::Form_Load() {
    introslide = 0;
}

// CONTINUE: the next slide; after the last, the title window.
void introform::Command1_Click() {
    introslide += 1;
    if (introslide >= 1 && introslide <= kLastSlide) {
        const Slide& slide = kSlides[introslide - 1];
        loadPicture(std::string("\\pics\\") + slide.picture);
        // Unlike the ending, the music starts at the first slide rather than on activation, so the
        // window's own picture is shown in silence.
        if (introslide == 1) startSlideMusic(MMControl1, Timer1, kMusic);
        dialog.Caption = slide.caption;
    }
    // On the fifth click introslide is 5, kLastSlide + 1, so the title window follows.
    if (introslide == kLastSlide + 1) {
        app().show<titleform>();
        unload();
    }
}

// Runs on each tick once the first slide has switched the timer on; loopSlideMusic does nothing
// while the piece is still playing.
void introform::Timer1_Timer() {
    loopSlideMusic(MMControl1, kMusic);
}
