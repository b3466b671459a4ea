// The thrown star: it flies from the hero's square along his facing, 240
// twips a tick, and ends at a room bound, after 75 steps, or on a hit. Walls
// do not stop it, and it hits whatever is in reach, items and buildings too.
#include "playwindow/mygame.h"

namespace {

struct Offset {
    int dx, dy;
};

struct Flight {
    int keyCode;
    int stepTop, stepLeft;
};

// Tested in this order.
constexpr Flight kFlights[] = {{40, 240, 0},     {39, 0, 240},    {38, -240, 0},   {37, 0, -240},
                               {36, -240, -240}, {33, -240, 240}, {35, 240, -240}, {34, 240, 240}};

// Where an object stands (its Left and Top minus the star's) to be in reach.
bool inReach(int keyCode, int dx, int dy) {
    auto among = [](int v, std::initializer_list<int> values) {
        for (int x : values)
            if (v == x) return true;
        return false;
    };
    auto listed = [&](std::initializer_list<Offset> pairs) {
        for (const Offset& p : pairs)
            if (p.dx == dx && p.dy == dy) return true;
        return false;
    };
    switch (keyCode) {
        case 40:
            return among(dx, {-120, 0, 120}) && among(dy, {0, 120, 240, 360});
        case 39:
            return among(dx, {0, 120, 240, 360}) && among(dy, {-120, 0, 120});
        case 38:
            return among(dx, {-120, 0, 120}) && among(dy, {0, -120, -240, -360});
        case 37:
            return among(dx, {0, -120, -240, -360}) && among(dy, {-120, 0, 120});
        case 36:
            return listed({{-120, 120},
                           {-240, 0},
                           {0, 0},
                           {-120, -120},
                           {-240, -240},
                           {-360, -360},
                           {120, -120},
                           {0, -120}});
        case 33:
            return listed({{120, 120}, {240, 0}, {0, 0}, {120, -120}, {-120, -120}, {0, -240}});
        case 35:
            return listed({{-120, -120}, {0, 0}, {-120, 120}, {-240, -120}, {0, -240}, {0, 120}});
        // The mirror of the up-and-left window through the star's square.
        case 34:
            return listed({{120, -120},
                           {240, 0},
                           {0, 0},
                           {120, 120},
                           {240, 240},
                           {360, 360},
                           {-120, 120},
                           {0, 120}});
        default:
            return false;
    }
}

}  // namespace

void Mygame::weapon1t_Timer() {
    platform::Image& star = projectile[1];

    // A throw with no facing at all has nowhere to go: it ends at once,
    // rather than flying on in the previous flight's direction.
    const bool noFacing = starsteps == 0 && lastkey == 0;
    if (starsteps == 0 && lastkey != 0) {
        star.Top = hero.Top;
        star.Left = hero.Left;
        star.Enabled = true;
        star.Visible = true;
        stardir = lastkey;
    }
    lastkey = noFacing ? 0 : stardir;

    if (lastkey == 0) {
        starsteps = 75;
    } else {
        for (const Flight& f : kFlights) {
            if (lastkey != f.keyCode) continue;
            star.Top += f.stepTop;
            star.Left += f.stepLeft;
            break;
        }
        ++starsteps;
    }

    ++projframe;
    if (projframe == 1) star.setPicture(starclip1.Picture());
    if (projframe == 8) star.setPicture(starclip2.Picture());
    if (projframe == 14) {
        star.setPicture(starclip3.Picture());
        projframe = 0;
    }

    hitobj = 0;
    if (star.Left > rightbound || star.Left < leftbound || star.Top < topbound ||
        star.Top > bottombound || starsteps == 75) {
        startSound(3, "thump.snd");
        endStarFlight();
        return;
    }

    const int objectsEnd = objloaded - 1;
    for (int i = 1; i <= objectsEnd; ++i) {
        const platform::Image& object = Image2[i];
        if (inReach(static_cast<int>(lastkey), object.Left - star.Left, object.Top - star.Top))
            hitobj = i;
    }

    if (hitobj > 0 && Image2[hitobj].Enabled) {
        platform::Image& struck = Image2[hitobj];
        startSound(3, "thump.snd");
        if (objname[hitobj] == "wander" || objname[hitobj] == "still") objname[hitobj] = "hostile";
        hitcount[hitobj] += 1;
        effectofhit(struck);
        if (hitcount[hitobj] == 4) {
            struck.Enabled = false;
            struck.Visible = false;
        }
        endStarFlight();
    }
}

void Mygame::endStarFlight() {
    starsteps = 0;
    platform::Image& star = projectile[1];
    star.Enabled = false;
    star.Visible = false;
    weapon1t.setEnabled(false);
    lastkey = lastkey2;
}
