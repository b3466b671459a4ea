// The wall and bound test every mover asks before a step: an image is stopped
// only when it stands exactly on a room bound or on the edge line of a wall.
#include "playwindow/mygame.h"

namespace {

bool among(double dirn, std::initializer_list<int> codes) {
    for (int code : codes)
        if (dirn == code) return true;
    return false;
}

}  // namespace

int Mygame::wallcheck(double dirn, const platform::Image& obj) {
    const int top = obj.Top;
    const int left = obj.Left;
    int result = 0;

    struct Bound {
        int dirn;
        bool blocked;
    };
    for (const Bound& b :
         {Bound{8, top == topbound}, Bound{2, top == bottombound}, Bound{4, left == leftbound},
          Bound{6, left == rightbound}, Bound{7, top == topbound || left == leftbound},
          Bound{9, top == topbound || left == rightbound},
          Bound{1, top == bottombound || left == leftbound},
          Bound{3, top == bottombound || left == rightbound}})
        if (dirn == b.dirn && b.blocked) result = 1;

    // Every wall is looked at; the right end of a top or bottom edge and both
    // ends of a side edge let the image pass.
    for (wallindex = 1; wallindex <= wallcount; ++wallindex) {
        const int x1 = walla[wallindex], y1 = wallc[wallindex];
        const int x2 = wallb[wallindex], y2 = walld[wallindex];
        const bool acrossTop = x1 <= left && left <= x2 && left != x2;
        const bool alongSide = y1 <= top && top <= y2 && top != y1 && top != y2;
        if (acrossTop && top == y1 && among(dirn, {1, 2, 3})) result = 1;
        if (acrossTop && top == y2 && among(dirn, {8, 7, 9})) result = 1;
        if (alongSide && left == x1 && among(dirn, {9, 6, 3})) result = 1;
        if (alongSide && left == x2 && among(dirn, {4, 7, 1})) result = 1;
    }
    return result;
}
