// The push every hit gives the struck object: up to 20 grid steps along the
// hero's facing, stopped by walls and room bounds only. It also rolls the
// chance of the hero's curse after the hit sound.
#include "playwindow/mygame.h"

namespace {

// A facing as a key code and the direction code of its push. A thrower's
// touch leaves a direction code in the facing; it is turned back into the
// key code first.
struct Push {
    int code;
    int key;
};
constexpr Push kPushes[] = {{2, 40}, {4, 37}, {6, 39}, {8, 38}};

}  // namespace

void Mygame::effectofhit(platform::Image& which) {
    hitroll = randomWhole(75);
    for (const Push& p : kPushes)
        if (lastkey == p.code) lastkey = p.key;
    // Any other facing pushes nowhere.
    for (pushstep = 1; pushstep <= 20; ++pushstep)
        for (const Push& p : kPushes)
            if (lastkey == p.key) stepAlong(p.code, which);
}
