// The sword swing: the hero winds up, swings with the blade in front of him,
// winds down and stands again, one frame per tick. The tick that shows the
// blade looks for what stands in its reach and strikes it.
#include "playwindow/mygame.h"

namespace {

// By the swing's facing (a key code): the hero's swing picture and the
// blade's picture for the second frame, where the blade stands from the
// hero, and the hit window: the offsets of a struck object from the blade,
// every multiple of 120 twips from..to in each axis.
struct Swing {
    int swipedir;
    const char* hero;
    const char* blade;
    int bladeLeft, bladeTop;
    int dxFrom, dxTo, dyFrom, dyTo;
};
constexpr Swing kSwings[] = {
    {40, "swipe4.spr", "swipe4m2.spr", 0, +360, -120, +120, 0, +360},  // down
    {39, "swipe2.spr", "swipe2m2.spr", +360, 0, 0, +360, -120, +120},  // right
    {38, "swipe3.spr", "swipe3m2.spr", 0, -360, -120, +120, -360, 0},  // up
    {37, "swipe5.spr", "swipe5m2.spr", -360, 0, -360, 0, -120, +120},  // left
};

const Swing* swingFor(int swipedir) {
    for (const Swing& s : kSwings)
        if (s.swipedir == swipedir) return &s;
    return nullptr;
}

bool onGrid(int offset, int from, int to) {
    return from <= offset && offset <= to && offset % 120 == 0;
}

std::string sprite(const char* name) {
    return std::string("\\char\\") + name;
}

}  // namespace

// With a facing that is no straight one the swing stands still where it is,
// and the timer runs on until the attack key gives it one.
void Mygame::anim_Timer() {
    hitobj = 0;
    const Swing* swing = swingFor(swipedir);
    if (swing) {
        switch (swipeframe) {
            case 0:
                hero.loadPicture(sprite("swipe.spr"));
                swipeframe = 1;
                break;
            case 1:
                hero.loadPicture(sprite(swing->hero));
                animimage.loadPicture(sprite(swing->blade));
                animimage.Left = hero.Left + swing->bladeLeft;
                animimage.Top = hero.Top + swing->bladeTop;
                animimage.Enabled = true;
                animimage.Visible = true;
                swipeframe = 2;
                break;
            case 2:
                animimage.Visible = false;
                animimage.Enabled = false;
                hero.loadPicture(sprite("swipe.spr"));
                swipeframe = 3;
                break;
            case 3:
                hero.loadPicture(sprite("shadrel.spr"));
                swipeframe = 0;
                anim.setEnabled(false);
                break;
            default:
                break;
        }
    }
    if (swipeframe != 2) return;

    // The highest index in the window wins, whatever its kind or state.
    if (swing) {
        const int last = objloaded - 1;
        for (int i = 1; i <= last; ++i) {
            const platform::Image& object = Image2[i];
            if (onGrid(object.Left - animimage.Left, swing->dxFrom, swing->dxTo) &&
                onGrid(object.Top - animimage.Top, swing->dyFrom, swing->dyTo))
                hitobj = i;
        }
    }
    if (hitobj > 0 && Image2[hitobj].Enabled && objname[hitobj] != "city") swordHit();
}

void Mygame::swordHit() {
    startSound(3, "thump.snd");
    if (objname[hitobj] == "wander" || objname[hitobj] == "still") objname[hitobj] = "hostile";
    hitcount[hitobj] += 1;
    effectofhit(Image2[hitobj]);
    wandercount[hitobj] = 0;
    if (hitcount[hitobj] == 4) {
        deadobj = hitobj;
        anim2.setEnabled(true);
        deathframe = 0;
    }
}
