#pragma once
// Full-window pictures: the intro and ending slides and the backgrounds of the
// windows outside play. Sizes are the windows' client areas in pixels.
#include "assetgen/canvas.h"

namespace assetgen {

struct Size {
    int width, height;
};

constexpr Size kTitleSize{632, 431};     // 9480 × 6465 twips
constexpr Size kOptionsSize{632, 408};   // 9480 × 6120
constexpr Size kFileformSize{632, 408};  // 9480 × 6120
constexpr Size kForm2Size{316, 285};     // 4740 × 4275
constexpr Size kIntroSize{632, 442};     // 9480 × 6630
constexpr Size kEndSize{630, 429};       // 9450 × 6435
constexpr Size kHelpSize{594, 387};      // 8910 × 5805
constexpr Size kAboutSize{428, 266};     // 6420 × 3990

Canvas titleBackground();
Canvas optionsBackground();
Canvas fileformBackground();
Canvas form2Background();
Canvas introBackground();  // shown before the first slide
Canvas endBackground();    // the first ending picture
Canvas helpBackground();
Canvas aboutBackground();

Canvas introSlide(int n);  // 1..4
Canvas endSlide(int n);    // 2..4

}  // namespace assetgen
