// The hero's death: three die pictures, the hero and his hit points gone,
// "GAME OVER", and three seconds after the death the title window. Nothing
// stops it once it has started; the rest of the play window runs on.
#include "playwindow/mygame.h"
#include "windows/titleform.h"

namespace {

// What happens on the tick that finds `dietick` at `tick`; a hero picture
// "" clears him, nullptr leaves him as he is.
struct DeathTick {
    int tick;
    const char* hero;
    bool hideHealth, showGameOver, toTitle;
};
constexpr DeathTick kDeathTicks[] = {
    {0, "\\char\\die.spr", false, false, false},
    {1, "\\char\\die2.spr", false, false, false},
    {2, "\\char\\die.spr", false, false, false},
    {3, "", true, false, false},
    {4, nullptr, false, true, false},
    {30, nullptr, false, false, true},
};

}  // namespace

void Mygame::herodie_Timer() {
    for (const DeathTick& d : kDeathTicks) {
        if (d.tick != dietick) continue;
        if (d.hero) hero.loadPicture(d.hero);
        if (d.hideHealth) healthstatus.Visible = false;
        if (d.showGameOver) goverlbl.Visible = true;
        if (d.toTitle) {
            app().show<titleform>();
            unload();
        }
    }
    dietick += 1;
}
