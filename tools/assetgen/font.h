#pragma once
// A small built-in 5 × 7 bitmap font (upper-case letters, digits and a few
// marks) for the titles drawn into pictures. Lower-case letters are drawn as
// upper case; characters without a glyph are drawn as blanks.
#include <string_view>

#include "assetgen/canvas.h"

namespace assetgen {

// Width in pixels of text drawn at the given scale (6 columns per character,
// less the trailing gap).
int textWidth(std::string_view text, int scale);
void drawText(Canvas& canvas, int x, int y, std::string_view text, int scale, Rgba colour);
// Text with a drop shadow offset by one scaled pixel, centred on cx.
void drawTitle(Canvas& canvas, int cx, int y, std::string_view text, int scale, Rgba colour,
               Rgba shadow);

}  // namespace assetgen
