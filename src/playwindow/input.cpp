// The hero's keys: the weapon keys, the eight steps on the 120-twip grid,
// the attack key, bumping into a character, the exit test, the facing and
// the walk picture. Also what stands in front of the hero (objcollide).
#include <algorithm>
#include <vector>

#include "platform/keys.h"
#include "playwindow/invlist.h"
#include "playwindow/mygame.h"
#include "story/form2.h"

namespace {

namespace vk = platform::vk;

// Where an object stands that is in front of the hero for a step: its Left
// and Top minus the hero's, the rows in the order they are looked at.
struct Probe {
    int dirn, dleft;
    std::vector<int> dtops;
};
const Probe kProbes[] = {
    {6, 120, {0, 120, -120}},
    {4, -120, {0, 120, -120}},
    {2, 0, {240}},
    {8, 0, {-240}},
    {3, 120, {240, 120, 0}},
    {1, -120, {240, 120, 0}},
    {9, 120, {-240, -120, 0}},
    {7, -120, {-240, -120, 0}},
};

bool isCharacter(const std::string& kind) {
    return kind == "still" || kind == "wander";
}

}  // namespace

void Mygame::Form_KeyDown(int KeyCode, int Shift) {
    (void)Shift;
    onexit = 0;
    if (dietick != 0) return;  // the hero is dying

    int found = 0;
    if (talking == 0) {
        if (KeyCode == vk::Key0 + 1) {
            weapon = 1;
        } else if (KeyCode == vk::Key0 + 2) {
            weapon = 2;
        } else if (KeyCode == vk::Space) {
            if (weapon == 1) {
                swipedir = static_cast<int>(lastkey);
                anim.setEnabled(true);
            }
            if (weapon == 2) {
                startSound(2, "whoosh.snd");
                weapon1t.setEnabled(true);
            }
        } else {
            for (const HeroMove& m : heroMoves) {
                if (KeyCode != m.key) continue;
                blocked = wallcheck(m.dirn, hero);
                // Asked even against a wall: an item there is picked up all the same.
                found = objcollide(m.dirn);
                if (blocked == 0 && found == 0) {
                    hero.Left += m.dleft;
                    hero.Top += m.dtop;
                }
            }
        }
    }

    if (found == 2) {
        Wanderguy.setEnabled(false);
        talking = 1;
        InventoryList names;
        std::copy(invitem.begin() + 1, invitem.begin() + 1 + kInventorySlots, names.begin());
        if (const std::string error = writeInventoryList(app().folder(), names); !error.empty())
            app().log().line("the inventory list was not written: " + error);
        app().show<Form2>();
    }

    onexit = fncnplace();
    if (onexit == 1) {
        nextroom(1);
    } else {
        refusedExit = -1;  // stepping back onto a closed exit tells the player again
    }

    if (KeyCode != vk::Space) {
        lastkey = KeyCode;
        lastkey2 = lastkey;
    }

    const platform::Image* frames[] = {&heroclip1, &heroclip2, &heroclip3};
    const int frame = static_cast<int>(walkframe);
    hero.setPicture(frames[frame]->Picture());
    walkframe = (frame + 1) % 3;
}

int Mygame::objcollide(double dirn) {
    collideindex = 1;
    collidetalk = 0;
    int result = 0;
    const Probe* probe = nullptr;
    for (const Probe& p : kProbes)
        if (dirn == p.dirn) probe = &p;
    if (probe == nullptr) return result;
    const bool straight = dirn == 2 || dirn == 4 || dirn == 6 || dirn == 8;
    probeleft = hero.Left + probe->dleft;

    for (collideindex = 1; collideindex < objindexload; ++collideindex) {
        const int i = collideindex;
        if (!Image2.exists(i) || !Image2[i].Enabled) continue;
        const std::string& kind = objname[i];
        if (!isCharacter(kind) && !(straight && kind == "object")) continue;
        bool there = false;
        for (int dtop : probe->dtops) {
            probetop = hero.Top + dtop;
            if (Image2[i].Left == probeleft && Image2[i].Top == probetop) there = true;
        }
        if (!there) continue;

        result = 2;
        if (collidetalk == 0 && isCharacter(kind)) {
            Form2& talk = app().ensureLoaded<Form2>();
            talk.Label2.Caption = objsprite[i];
            talk.datatransfer2.Caption = std::to_string(prognumber);
            if (difficulty >= 1 && difficulty <= 4)
                talk.datatransfer3.Caption = "level" + std::to_string(difficulty);
            collidetalk = 1;
        }
        if (!straight) continue;
        if (kind == "object") {
            result = 3;
            objfind(i, objsprite[i]);
        }
        if (objsprite[i] == "fort1" || objsprite[i] == "city") result = 3;
    }
    return result;
}
