/*
 * Runs the ending slide show. Load puts the opening caption over the window's own picture, and
 * activation starts the wind music with its loop timer. Each CONTINUE click then moves endslide
 * through kSlides, swapping picture and caption, and reveals "THE END" on the last slide. The
 * click after that opens the title window and unloads this one, while the timer keeps restarting
 * the music whenever it stops.
 */
#include "windows/endform.h"

#include <string>

#include "windows/slidemusic.h"
#include "windows/titleform.h"

namespace {

constexpr const char* kMusic = "wind.mus";
constexpr const char* kFirstCaption = "And so Korvath destroyed the evil Vovadu.";

struct Slide {
    const char* picture;
    const char* caption;
};
// endslide 1..3
constexpr Slide kSlides[] = {
    {"end2.pic", "Queen Vovadua led the Subaki into a new era."},
    {"end3.pic", "The Subaki assimilated into the Miyani's culture creating a new synthesis."},
    {"end4.pic", "But alas, Korvath travels on, seeking to rid evil from the world..."},
};
// Must equal the number of entries in kSlides, because Command1_Click reads kSlides[endslide - 1]
// for every endslide from 1 to kLastSlide.
constexpr int kLastSlide = 3;

}  // namespace

endform::endform(platform::App& app) : Form(app, "endform") {
    Command1.Click = [this] { Command1_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void endform::design() {
    Caption = "Korvath";
    ClientWidth = 9450;
    ClientHeight = 6435;
    setPicture(app().designPicture("end.png"));
    setIcon(app().designPicture("icon.png"));

    place(dialog, 600, 5280, 7695, 1215);
    dialog.Transparent = true;
    dialog.ForeColor = platform::colors::Red;
    dialog.font = {"Times New Roman", 14.25, true, true};
    dialog.WordWrap = true;
    place(Label1, 1200, 1560, 7095, 1935);
    Label1.Caption = "THE END";
    Label1.Transparent = true;
    Label1.ForeColor = platform::colors::Red;
    Label1.font = {"Comic Sans MS", 72, true, false};
    Label1.Visible = false;
    Command1.Caption = "CONTINUE";
    place(Command1, 4200, 6120, 1335, 375);
    Command1.font = {"MS Sans Serif", 8.25, true, true};
    Timer1.setInterval(1);
    Timer1.setEnabled(false);
}

void endform::Form_Load() {
    // Resetting here makes a window that is loaded again start from the opening caption, not from
    // the slide where it was left.
    endslide = 0;
    dialog.Caption = kFirstCaption;
}

void endform::Form_Activate() {
    startSlideMusic(MMControl1, Timer1, kMusic);
}

// CONTINUE: the next slide; after the last, the title window.
void endform::Command1_Click() {
    // Trace: clicks 1 to 3 show kSlides[0] to kSlides[2]; click 4 makes endslide 4, which is
    // kLastSlide + 1, so the title window follows; a later click would match neither branch.
    endslide += 1;
    if (endslide >= 1 && endslide <= kLastSlide) {
        const Slide& slide = kSlides[endslide - 1];
        loadPicture(std::string("\\pics\\") + slide.picture);
        if (endslide == 1) Timer1.setEnabled(true);
        if (endslide == kLastSlide) Label1.Visible = true;
        dialog.Caption = slide.caption;
    }
    if (endslide == kLastSlide + 1) {
        // The title window is shown before this one unloads, so the application always has a
        // window open.
        app().show<titleform>();
        unload();
    }
}

void endform::Timer1_Timer() {
    loopSlideMusic(MMControl1, kMusic);
}
