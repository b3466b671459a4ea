// The death of a killed object: three death frames, the death sound, and
// then what it leaves behind, by its sprite stem: a key, a gem, the ending
// for the final boss, or else a potion half of the time and nothing the
// other half.
#include "playwindow/mygame.h"
#include "windows/endform.h"

namespace {

// What the named stems leave; nullptr: the ending.
struct Remains {
    const char* stem;
    const char* item;
};
constexpr Remains kRemains[] = {
    {"ru5m", "key"},  {"sa6m", "key"}, {"wiz5m", "key"},
    {"bud5m", "key"}, {"gob", "gem"},  {"lboss", nullptr},
};
constexpr int kPotionFrom = 5;  // droproll 5..8 of 1..8

}  // namespace

void Mygame::anim2_Timer() {
    objname[deadobj] = "dead";
    switch (deathframe) {
        case 0:
            Image2[deadobj].loadPicture("\\char\\die.spr");
            break;
        case 1:
            Image2[deadobj].loadPicture("\\char\\die2.spr");
            break;
        case 2:
            Image2[deadobj].loadPicture("\\char\\die.spr");
            break;
        case 3:
            deathSound();
            break;
        case 4:
            // After the ending the play window is gone: nothing more of it.
            if (!leaveRemains()) return;
            break;
        default:
            break;
    }
    deathframe += 1;
}

void Mygame::deathSound() {
    dieroll = randomWhole(2);
    const char* file = dieroll == 1 ? "die.snd" : "die3.snd";
    diesoundfile = std::string("\\sounds\\") + file;
    if (soundon != 1) return;
    startSound(4, file);
    cursechance = randomWhole(15);
}

bool Mygame::leaveRemains() {
    droproll = randomWhole(8);
    platform::Image& body = Image2[deadobj];
    const char* item = droproll >= kPotionFrom ? "potion" : nullptr;
    for (const Remains& r : kRemains) {
        if (objsprite[deadobj] != r.stem) continue;
        if (!r.item) {
            app().show<endform>();
            unload();
            return false;
        }
        item = r.item;
        break;
    }
    if (item) {
        body.loadPicture(std::string("\\char\\") + item + ".spr");
        objsprite[deadobj] = item;
        objname[deadobj] = "object";
    } else {
        body.Enabled = false;
        body.Visible = false;
    }
    anim2.setEnabled(false);
    return true;
}
