// The intro and the ending: slide by slide with CONTINUE, their music in a
// loop, and the title window after the last slide.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/tempgame.h"
#include "windows/endform.h"
#include "windows/helpform.h"
#include "windows/introform.h"
#include "windows/titleform.h"

namespace {

using platform::MMControl;
using platform::headless::Headless;

// The entry fixture with the slides and the two pieces of music.
class Slides : public TempGame {
public:
    // The entry fixture gets seven slide files and two pieces of music. Every slide holds the same
    // bytes, those of the program's title.png, so each slide is a real picture. The tests tell the
    // slides apart only by the name the window reports for its picture.
    Slides() : TempGame("entry") {
        const std::string png = readProgramPicture("title.png");
        for (const char* slide : {"intro1", "intro2", "intro3", "intro4", "end2", "end3", "end4"})
            write(std::string("pics/") + slide + ".pic", png);
        write("music/intro.mus", "intro theme");
        write("music/wind.mus", "wind");
    }

private:
    // Reads the whole file in binary mode so the picture bytes arrive unchanged. If the file
    // cannot be opened, the stream yields nothing and the result is an empty string.
    static std::string readProgramPicture(const char* name) {
        std::ifstream in(programResources() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Gives an empty string when the window shows no picture, so the comparison fails plainly instead
// of reading through a null pointer.
std::string pictureOf(const platform::Form& form) {
    return form.Picture() ? form.Picture()->name : std::string();
}

// Counts every recorded start of the file across the whole run, adding one for each matching
// entry. Two restarts after a first start give 3.
long playsOf(const Headless& h, const std::string& file) {
    long n = 0;
    for (const auto& p : h.played()) n += p.file == file;
    return n;
}

// One CONTINUE press and what the window must show after it.
struct Step {
    const char* picture;
    const char* caption;
    bool theEnd;  // "THE END" shown (the ending only)
};

TEST(IntroWindow, FourSlidesWithMusicThenTheTitle) {
    Slides folder;
    Headless h(folder.root(), programResources());
    h.app().dispatch([&] { h.app().show<titleform>(); });
    h.click(h.form<titleform>().Command1);
    introform& intro = h.form<introform>();
    ASSERT_TRUE(intro.visible());

    // Its own picture, no line, silent.
    EXPECT_EQ(pictureOf(intro), "intro.png");
    EXPECT_EQ(intro.dialog.Caption, "");
    EXPECT_EQ(intro.Command1.Caption, "CONTINUE");
    EXPECT_EQ(intro.introslide, 0);
    // A full second passes with the timer given every chance to fire. The music must still be
    // unopened and the timer off, so nothing plays before the first CONTINUE.
    h.advance(1000);
    EXPECT_EQ(intro.MMControl1.Mode(), MMControl::kNotOpen);
    EXPECT_FALSE(intro.Timer1.enabled());

    const std::vector<Step> steps = {
        {"\\pics\\intro1.pic", "Korvath - 'Ho-hum, I wonder where Evil resides today'", false},
        {"\\pics\\intro2.pic", "Wizard - 'Korvath, Verar awaits!!!!!'", false},
        {"\\pics\\intro3.pic", "Wizard - 'We the Miyani suffer from the oppression of the Subaki'",
         false},
        {"\\pics\\intro4.pic",
         "Korvath - 'I will travel to Verar, as I have sworn to fight evil everywhere!'", false}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("slide " + std::to_string(i + 1));
        h.click(intro.Command1);
        EXPECT_EQ(intro.introslide, int(i) + 1);
        EXPECT_EQ(pictureOf(intro), steps[i].picture);
        EXPECT_EQ(intro.dialog.Caption, steps[i].caption);
        // The music starts with the first slide and plays on: later clicks
        // do not start it again.
        EXPECT_EQ(playsOf(h, "intro.mus"), i == 0 ? 1 : 3);
        EXPECT_EQ(intro.MMControl1.Mode(), MMControl::kPlaying);
        EXPECT_TRUE(intro.Timer1.enabled());
        // Time is advanced only on the first slide, and twice. From then on the count is 3: one
        // start from the click and two restarts, each falling just after one length of the music.
        if (i == 0) {
            // At its end it starts again, for as long as the window is open.
            h.advance(Headless::kMusicMs + 2);
            EXPECT_EQ(playsOf(h, "intro.mus"), 2);
            EXPECT_EQ(intro.MMControl1.Mode(), MMControl::kPlaying);
            h.advance(Headless::kMusicMs + 2);
            EXPECT_EQ(playsOf(h, "intro.mus"), 3);
        }
    }
    // Three clicks later the count is still 3, so CONTINUE on slides 2 to 4 never restarted the
    // music.
    EXPECT_EQ(playsOf(h, "intro.mus"), 3);

    // The fifth CONTINUE, one past the last slide, unloads the intro and shows the title window.
    h.click(intro.Command1);
    EXPECT_FALSE(intro.loaded());
    EXPECT_TRUE(h.form<titleform>().visible());
    EXPECT_EQ(h.playingCount(), 1) << "the intro music ends with its window; the title sound plays";
}

TEST(IntroWindow, ClosedWithItsCloseBoxOpensNothing) {
    Slides folder;
    {
        Headless h(folder.root(), programResources());
        h.app().dispatch([&] { h.app().show<introform>(); });
        h.click(h.form<introform>().Command1);
        // After one CONTINUE the music is playing. With no other window open, closing the intro
        // leaves nothing, and the run ends without the title.
        h.close(h.form<introform>());
        EXPECT_TRUE(h.endedRun()) << "no window is left";
        EXPECT_FALSE(h.form<titleform>().loaded());
    }
    // With the help window open the run goes on, and the intro shown again
    // starts from its own picture.
    Headless h(folder.root(), programResources());
    introform& intro = h.form<introform>();
    // The help window is shown first, so one window stays open when the intro closes.
    h.app().dispatch([&] {
        h.app().show<helpform>();
        h.app().show<introform>();
    });
    // Two presses reach slide 2 and start the music. The close must stop it, since no piece may
    // still be playing afterwards.
    h.click(intro.Command1);
    h.click(intro.Command1);
    h.close(intro);
    EXPECT_FALSE(h.endedRun());
    EXPECT_FALSE(h.form<titleform>().loaded());
    EXPECT_EQ(h.playingCount(), 0);

    // The same reference is checked again after a fresh show. Slide number, picture, line and
    // timer must all be back at their starting values.
    h.app().dispatch([&] { h.app().show<introform>(); });
    EXPECT_EQ(intro.introslide, 0);
    EXPECT_EQ(pictureOf(intro), "intro.png");
    EXPECT_EQ(intro.dialog.Caption, "");
    EXPECT_FALSE(intro.Timer1.enabled());
}

// Unlike the intro, the ending shows a first line at once, and its music starts when the window is
// shown.
TEST(EndWindow, ThreeSlidesTheEndOnTheLastThenTheTitle) {
    Slides folder;
    Headless h(folder.root(), programResources());
    h.app().dispatch([&] { h.app().show<endform>(); });
    endform& end = h.form<endform>();
    ASSERT_TRUE(end.visible());

    EXPECT_EQ(pictureOf(end), "end.png");
    EXPECT_EQ(end.dialog.Caption, "And so Korvath destroyed the evil Vovadu.");
    EXPECT_FALSE(end.Label1.Visible);
    EXPECT_EQ(end.Label1.Caption, "THE END");
    // The wind starts as the window is shown, and loops.
    EXPECT_EQ(playsOf(h, "wind.mus"), 1);
    EXPECT_TRUE(end.Timer1.enabled());
    // One length of the wind plus 2 ms gives exactly one restart.
    h.advance(Headless::kMusicMs + 2);
    EXPECT_EQ(playsOf(h, "wind.mus"), 2);

    const std::vector<Step> steps = {
        {"\\pics\\end2.pic", "Queen Vovadua led the Subaki into a new era.", false},
        {"\\pics\\end3.pic",
         "The Subaki assimilated into the Miyani's culture creating a new synthesis.", false},
        {"\\pics\\end4.pic", "But alas, Korvath travels on, seeking to rid evil from the world...",
         true}};
    // Each press moves endslide on by one. Label1 is visible only on the third slide. No time
    // passes here, and the clicks do not restart the wind, so its count stays at 2.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("slide " + std::to_string(i + 1));
        h.click(end.Command1);
        EXPECT_EQ(end.endslide, int(i) + 1);
        EXPECT_EQ(pictureOf(end), steps[i].picture);
        EXPECT_EQ(end.dialog.Caption, steps[i].caption);
        EXPECT_EQ(end.Label1.Visible, steps[i].theEnd);
        EXPECT_EQ(playsOf(h, "wind.mus"), 2);
    }

    // The fourth press closes the ending. The title window that follows plays its sound once.
    h.click(end.Command1);
    EXPECT_FALSE(end.loaded());
    EXPECT_TRUE(h.form<titleform>().visible());
    EXPECT_EQ(playsOf(h, "curse.snd"), 1) << "the title sound";
}

// With end3.pic removed, the second press must keep end2's picture. The line still moves on to the
// third slide's text, and the log's last line names the missing file.
TEST(EndWindow, AMissingSlideKeepsThePictureShownAndSaysSo) {
    Slides folder;
    folder.remove("pics/end3.pic");
    Headless h(folder.root(), programResources());
    h.app().dispatch([&] { h.app().show<endform>(); });
    endform& end = h.form<endform>();
    h.click(end.Command1);
    h.click(end.Command1);
    EXPECT_EQ(pictureOf(end), "\\pics\\end2.pic");
    EXPECT_EQ(end.dialog.Caption,
              "The Subaki assimilated into the Miyani's culture creating a new synthesis.");
    ASSERT_FALSE(h.app().log().lines().empty());
    EXPECT_NE(h.app().log().lines().back().find("end3.pic"), std::string::npos);
}

}  // namespace
