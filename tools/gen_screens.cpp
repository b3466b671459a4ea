// Draws the intro and ending slides ("pics/intro1.pic".."intro4.pic",
// "pics/end2.pic".."end4.pic") and the backgrounds of the windows outside
// play ("res/title.png", "res/options.png", ...).
//
//   korvath_gen_screens <game folder>
#include <iostream>

#include "assetgen/png.h"
#include "assetgen/scenes.h"

namespace fs = std::filesystem;
using namespace assetgen;

// Writes intro slides 1 to 4, ending slides 2 to 4 and eight window backgrounds, in that order. It
// returns 2 on a wrong argument count and 1 on any exception; an exception skips the remaining
// writes, and files already written stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvath_gen_screens <game folder>\n";
        return 2;
    }
    try {
        // Both folders sit directly under the single game folder argument.
        const fs::path pics = fs::path(argv[1]) / "pics", res = fs::path(argv[1]) / "res";
        for (int n = 1; n <= 4; ++n)
            writePng(pics / ("intro" + std::to_string(n) + ".pic"), introSlide(n), false);
        for (int n = 2; n <= 4; ++n)
            writePng(pics / ("end" + std::to_string(n) + ".pic"), endSlide(n), false);
        writePng(res / "title.png", titleBackground(), false);
        writePng(res / "options.png", optionsBackground(), false);
        writePng(res / "fileform.png", fileformBackground(), false);
        writePng(res / "form2.png", form2Background(), false);
        writePng(res / "intro.png", introBackground(), false);
        writePng(res / "end.png", endBackground(), false);
        writePng(res / "help.png", helpBackground(), false);
        writePng(res / "about.png", aboutBackground(), false);
    } catch (const std::exception& e) {
        std::cerr << "korvath_gen_screens: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
