// Items: picking one up, and what its word does. An item's word is its
// sprite stem, so its picture and its effect share one name.
#include "playwindow/mygame.h"

namespace {

// The story progress at which a key or a gem moves the story on.
constexpr int kKeySteps[] = {2, 6, 8, 9, 10, 14, 17, 18, 19, 20};
constexpr int kGemSteps[] = {3, 4, 7, 11, 13, 15};

template <size_t N>
bool among(int n, const int (&steps)[N]) {
    for (int s : steps)
        if (n == s) return true;
    return false;
}

}  // namespace

void Mygame::objfind(int whichobj, const std::string& ojname) {
    if (whichobj < 1 || whichobj > 25 || !Image2.exists(whichobj)) return;
    platform::Image& item = Image2[whichobj];
    if (objstate[whichobj] != "" || !item.Enabled) return;  // taken once only
    objstate[whichobj] = "TAKEN";
    item.Visible = false;
    item.Enabled = false;
    objeffect(ojname);
}

void Mygame::objeffect(const std::string& onwhat) {
    if (onwhat == "walk") {
        health = 3;
    } else if (onwhat == "potion") {
        health = health + potionheal;
        if (health > maxhealth) health = maxhealth;
    } else if (onwhat == "key") {
        if (among(prognumber, kKeySteps))
            datatransfer.Caption = "prog" + std::to_string(prognumber);
    } else if (onwhat == "gem") {
        if (among(prognumber, kGemSteps))
            datatransfer.Caption = "prog" + std::to_string(prognumber);
    }
}

// Nothing calls it; it does nothing.
void Mygame::itemeffect(const std::string& blah) {
    (void)blah;
}
