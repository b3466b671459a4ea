// The story: words posted on the play window's datatransfer label (by keys,
// gems and keywords) become story steps, each one replacing a room by another
// version of it.

#include "platform/text.h"
#include "playwindow/mygame.h"

namespace {

enum class Speedup { None, BeforeCopy, AfterAnswer };

struct StoryStep {
    int n;
    const char* version;  // copied over `room` in "\levels\"; nullptr: nothing is copied
    const char* room;
    int weapon3t, bigcheese;  // new intervals in ms, with `when`
    Speedup when;
};

constexpr StoryStep kStorySteps[] = {
    {1, "map1-3.da1", "map1-3.dat", 0, 0, Speedup::None},
    {2, "sh1-9.da1", "sh1-9.dat", 0, 0, Speedup::None},
    {3, "map1-6.da1", "map1-6.dat", 0, 0, Speedup::None},
    {4, "map2-5.da1", "map2-5.dat", 38, 70, Speedup::AfterAnswer},
    {5, nullptr, nullptr, 0, 0, Speedup::None},
    {6, "sh4-11.da1", "sh4-11.dat", 0, 0, Speedup::None},
    {7, "map6-1.da1", "map6-1.dat", 30, 70, Speedup::AfterAnswer},
    {8, "sh5-5.da1", "sh5-5.dat", 0, 0, Speedup::None},
    {9, "sh5-4.da1", "sh5-4.dat", 0, 0, Speedup::None},
    {10, "sh5-10.da1", "sh5-10.dat", 0, 0, Speedup::None},
    {11, "map7-3.da1", "map7-3.dat", 0, 0, Speedup::None},
    {12, "map4-6.da1", "map4-6.dat", 25, 50, Speedup::AfterAnswer},
    {13, "map5-3.da1", "map5-3.dat", 25, 50, Speedup::BeforeCopy},
    {14, "sh2-11.da1", "sh2-11.dat", 0, 0, Speedup::None},
    {15, "map9-1.da1", "map9-1.dat", 12, 25, Speedup::AfterAnswer},
    {16, "map9-6.da1", "map9-6.dat", 0, 0, Speedup::None},
    {17, "level1c.da1", "level1c.dat", 0, 0, Speedup::None},
    {18, "level1c.da2", "level1c.dat", 0, 0, Speedup::None},
    {19, "level1d.da1", "level1d.dat", 0, 0, Speedup::None},
    {20, "level1j.da1", "level1j.dat", 0, 0, Speedup::None},
};

}  // namespace

void Mygame::wanderhostiletimer_Timer() {
    storyProgress();
    // ---- The kind "wanderhostile" moves here.
    wanderhostileTick();
}

void Mygame::storyProgress() {
    if (datatransfer.Caption == "dprog12") prognumber = 13;
    const std::string word = datatransfer.Caption;
    if (word == "YDDYF4") {
        health = 1000;
        maxhealth = 1000;
        datatransfer.Caption = "XBSLFTKG";
    } else {
        for (const StoryStep& step : kStorySteps) {
            if (word == "prog" + std::to_string(step.n)) {
                storyStep(step.n);
                break;
            }
        }
    }
    if (datatransfer2.Caption == "walk") {
        talking = 0;
        datatransfer2.Caption = "";
    }
}

void Mygame::storyStep(int n) {
    const StoryStep& step = kStorySteps[n - 1];
    auto speedUp = [&] {
        weapon3t.setInterval(step.weapon3t);
        bigcheese.setInterval(step.bigcheese);
    };
    if (step.when == Speedup::BeforeCopy) speedUp();
    if (step.version) {
        // A missing version leaves the room as it is; the step still counts,
        // so that it is not tried again on every tick.
        std::string error;
        if (!app().folder().copyFile("\\levels\\" + std::string(step.version),
                                     "\\levels\\" + std::string(step.room), &error)) {
            app().log().line("story step " + std::to_string(n) + ": " + error + "; " + step.room +
                             " stays as it was");
        } else if (platform::lower(step.room) == platform::lower(roomfile)) {
            // Leaving this room must not write the old room back over the new one.
            roomFileReplaced = true;
        }
    }
    prognumber += 1;
    datatransfer.Caption = "dprog" + std::to_string(n);
    if (step.when == Speedup::AfterAnswer) speedUp();
}
