/*
 * Paints a room's background picture. Floor and wall textures are drawn by theme from generators
 * seeded by a hash of the room's stem, so a room always redraws the same, with differently salted
 * streams for floor and wall. A per-pixel solid mask is built from the RoomPlan: all wall, then
 * the hero's body squares cleared, thin walls posted back in, and door openings cut through the
 * border. The composite shadows floor beside walls, bevels wall edges, then draws each door's
 * strip, passage, posts and arrow or stairs.
 */
#include "assetgen/roompaint.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace assetgen {

namespace {

// The hero's image is 480 twips (32 pixels) square; positions are its top-left corner.
constexpr int kBody = korvath::kHeroSize;

// Flooring rather than truncating keeps negative twips below zero: -1 twip gives pixel -1, not 0;
// 480 twips give 32.
int px(int twips) {
    return static_cast<int>(std::floor(twips / double(kTwipsPerPixel)));
}

// One offset shifts all three channels alike, changing brightness but not hue; clamping keeps each
// in 0..255 (250 + 10 gives 255) and alpha is kept.
Rgba jitter(Random& r, Rgba c, int amount) {
    const int d = r.range(-amount, amount);
    return rgb(std::clamp(c.r + d, 0, 255), std::clamp(c.g + d, 0, 255),
               std::clamp(c.b + d, 0, 255), c.a);
}

// Mottles the picture in 2 × 2 blocks.
void noise(Canvas& c, Random& r, int amount) {
    // One random draw per 2 × 2 block, so how far the stream advances depends on the canvas size;
    // the min bounds cover odd widths and heights, and set keeps each pixel's alpha.
    for (int y = 0; y < c.height(); y += 2)
        for (int x = 0; x < c.width(); x += 2) {
            const int d = r.range(-amount, amount);
            for (int j = y; j < std::min(y + 2, c.height()); ++j)
                for (int i = x; i < std::min(x + 2, c.width()); ++i) {
                    const Rgba p = c.at(i, j);
                    c.set(i, j,
                          rgb(std::clamp(p.r + d, 0, 255), std::clamp(p.g + d, 0, 255),
                              std::clamp(p.b + d, 0, 255), p.a));
                }
        }
}

// Rows of stones or bricks with offset joints.
void masonry(Canvas& c, Random& r, int rowH, int minW, int maxW, Rgba grout, Rgba stone, int vary,
             bool rounded) {
    // The grout fill shows through the gaps the stones leave.
    c.fill(grout);
    for (int y = 0; y < c.height(); y += rowH) {
        // Each row starts at a random offset up to maxW left of the edge, so joints do not line up
        // from row to row.
        int x = -r.range(0, maxW);
        while (x < c.width()) {
            const int w = r.range(minW, maxW);
            const Rgba s = jitter(r, stone, vary);
            // The one-pixel inset on every side leaves two-pixel grout lines: a stone at x covers
            // x+1..x+w-2 and the next begins at x+w+1.
            c.rect(x + 1, y + 1, w - 2, rowH - 2, s);
            // Top edge lit, bottom edge darkened, for a raised look.
            c.rect(x + 1, y + 1, w - 2, 1, shade(s, 1.15));
            c.rect(x + 1, y + rowH - 2, w - 2, 1, shade(s, 0.8));
            if (rounded) {
                // Rounded stones give their four corner pixels back to grout.
                for (auto [cx, cy] : {std::pair{x + 1, y + 1},
                                      {x + w - 2, y + 1},
                                      {x + 1, y + rowH - 2},
                                      {x + w - 2, y + rowH - 2}})
                    c.set(cx, cy, grout);
            }
            x += w;
        }
    }
}

}  // namespace

// Exact, case-sensitive match; any other string, empty included, gives Field.
Theme themeFor(std::string_view music) {
    if (music == "town") return Theme::Town;
    if (music == "cave") return Theme::Cave;
    if (music == "boss") return Theme::Boss;
    return Theme::Field;
}

Canvas paintFloor(Theme theme, int w, int h, uint64_t seed) {
    // XOR with a fixed salt gives the floor a stream distinct from the wall's for the same room
    // seed.
    Random r(seed ^ 0xF100u);
    Canvas c(w, h);
    switch (theme) {
        case Theme::Town:
            masonry(c, r, 12, 14, 24, rgb(112, 104, 92), rgb(168, 158, 140), 14, true);
            break;
        case Theme::Field:
            c.fill(rgb(82, 152, 64));
            noise(c, r, 5);
            // Counts scale with area: on the 632 × 433 room (273,656 pixels) this draws 3040 grass
            // blades and 91 flowers.
            for (int k = 0; k < w * h / 90; ++k) {
                const int x = r.range(0, w - 1), y = r.range(0, h - 1);
                // Each blade rises three pixels and leans up to one pixel either way.
                c.line(x, y, x + r.range(-1, 1), y - 3, 1, rgb(50, 115, 45, 200));
            }
            for (int k = 0; k < w * h / 3000; ++k) {
                // One flower in three is yellow; the rest split evenly between white and pink
                // through a second draw, made only when the first is not 0.
                const Rgba petal = r.range(0, 2) == 0   ? rgb(250, 230, 80)
                                   : r.range(0, 1) == 0 ? rgb(250, 250, 250)
                                                        : rgb(240, 140, 190);
                // Adding 0.5 centres each flower on a pixel.
                c.circle(r.range(0, w - 1) + 0.5, r.range(0, h - 1) + 0.5, 1.3, petal);
            }
            break;
        case Theme::Cave:
            c.fill(rgb(92, 82, 70));
            noise(c, r, 6);
            for (int k = 0; k < w * h / 700; ++k)
                c.ellipse(r.range(0, w - 1), r.range(0, h - 1), r.range(1, 3), r.range(1, 2),
                          jitter(r, r.range(0, 1) ? rgb(120, 110, 95) : rgb(65, 58, 50), 8));
            // Cracks are random walks of four segments, each moving up to 8 pixels on each axis.
            for (int k = 0; k < w * h / 12000; ++k) {
                double x = r.range(0, w - 1), y = r.range(0, h - 1);
                for (int s = 0; s < 4; ++s) {
                    const double nx = x + r.range(-8, 8), ny = y + r.range(-8, 8);
                    c.line(x, y, nx, ny, 1, rgb(50, 44, 38));
                    x = nx;
                    y = ny;
                }
            }
            break;
        case Theme::Boss:
            c.fill(rgb(28, 10, 16));
            for (int y = 0; y < h; y += 24)
                for (int x = 0; x < w; x += 24) {
                    // 24-pixel tiles alternate by ((x + y) / 24) % 2: x 24, y 0 gives 1, the
                    // lighter colour; x 24, y 24 gives 0, the darker. Each tile is inset by one
                    // pixel, leaving two-pixel dark joints.
                    const Rgba t = ((x + y) / 24) % 2 ? rgb(74, 30, 42) : rgb(60, 24, 36);
                    c.rect(x + 1, y + 1, 22, 22, jitter(r, t, 5));
                }
            // Glowing cracks, three segments each, up to 10 pixels per step.
            for (int k = 0; k < w * h / 9000; ++k) {
                double x = r.range(0, w - 1), y = r.range(0, h - 1);
                for (int s = 0; s < 3; ++s) {
                    const double nx = x + r.range(-10, 10), ny = y + r.range(-10, 10);
                    c.line(x, y, nx, ny, 1.5, rgb(220, 60, 20, 200));
                    x = nx;
                    y = ny;
                }
            }
            break;
    }
    return c;
}

Canvas paintWall(Theme theme, int w, int h, uint64_t seed) {
    Random r(seed ^ 0xBA11u);
    Canvas c(w, h);
    switch (theme) {
        case Theme::Town:
            // With minW and maxW both 16 every brick is 16 wide; only each row's starting offset
            // varies.
            masonry(c, r, 8, 16, 16, rgb(95, 85, 75), rgb(165, 78, 56), 12, false);
            break;
        case Theme::Field:
            // A dry-stone wall with moss on it.
            masonry(c, r, 10, 10, 18, rgb(60, 62, 50), rgb(150, 148, 135), 18, true);
            // Translucent moss dots of radius 1 or 2, 4560 of them on a full-size room.
            for (int k = 0; k < w * h / 60; ++k)
                c.circle(r.range(0, w - 1), r.range(0, h - 1), r.range(1, 2),
                         rgb(70, 120, 50, 150));
            break;
        case Theme::Cave:
            c.fill(rgb(52, 48, 46));
            for (int k = 0; k < w * h / 45; ++k) {
                // Centres may fall 6 pixels outside the canvas so the edges are covered too; each
                // stone gets a lighter circle a third its size, shifted up and left.
                const double x = r.range(-6, w + 6), y = r.range(-6, h + 6), rr = r.range(4, 10);
                const Rgba stone = jitter(r, rgb(104, 98, 94), 16);
                c.circle(x, y, rr, stone);
                c.circle(x - rr / 3, y - rr / 3, rr / 3, shade(stone, 1.15));
            }
            break;
        case Theme::Boss:
            masonry(c, r, 16, 22, 30, rgb(18, 12, 22), rgb(52, 44, 60), 8, false);
            for (int k = 0; k < w * h / 5000; ++k) {
                const int x = r.range(0, w - 1), y = r.range(0, h - 1);
                // Drips run downward 2 to 8 pixels.
                c.line(x, y, x + r.range(-6, 6), y + r.range(2, 8), 1.5, rgb(230, 80, 20, 220));
            }
            break;
    }
    return c;
}

Canvas paintRoom(std::string_view stem, const korvath::RoomFile& room, const RoomPlan& plan) {
    const Theme theme = themeFor(room.music);
    // The seed depends only on the stem, so every version of a room shares the same textures.
    const uint64_t seed = Random::hash(stem);
    const int W = kRoomWidth, H = kRoomHeight;
    Canvas floor = paintFloor(theme, W, H, seed);
    const Canvas wall = paintWall(theme, W, H, seed);
    // One char per pixel, 1 for wall and 0 for floor; mark clamps to the canvas and fills the
    // half-open box [x0, x1) × [y0, y1).
    std::vector<char> solid(static_cast<size_t>(W) * H, 0);
    auto mark = [&](int x0, int y0, int x1, int y1, char v) {
        for (int y = std::max(y0, 0); y < std::min(y1, H); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, W); ++x)
                solid[static_cast<size_t>(y) * W + x] = v;
    };

    // Floor wherever the hero's body can be; everything else is wall.
    mark(0, 0, W, H, 1);
    // Extremes of the floor squares' top-left corners, in twips; the door test compares exit
    // squares against them to find the outermost row and column.
    int floorTop = INT_MAX, floorBottom = INT_MIN, floorLeft = INT_MAX, floorRight = INT_MIN;
    for (const korvath::Square& s : plan.floor) {
        // Each place clears the hero's 32 × 32 body: top 480, left 960 twips clears x 64..95, y
        // 32..63.
        mark(px(s.left), px(s.top), px(s.left + kBody), px(s.top + kBody), 0);
        floorTop = std::min(floorTop, s.top);
        floorBottom = std::max(floorBottom, s.top);
        floorLeft = std::min(floorLeft, s.left);
        floorRight = std::max(floorRight, s.left);
    }
    // A thin wall: a post between the two places it keeps apart.
    for (const auto& [a, b] : plan.barriers) {
        // The post stands midway between the two bodies' centres. Side by side (same top) it is a
        // 4-pixel-wide vertical bar as tall as the body: lefts 0 and 480 give cx 32 and columns
        // 30..33.
        const int cx = px((a.left + b.left) / 2 + kBody / 2),
                  cy = px((a.top + b.top) / 2 + kBody / 2);
        if (a.top == b.top)
            mark(cx - 2, px(a.top), cx + 2, px(a.top + kBody), 1);
        else
            mark(px(a.left), cy - 2, px(a.left + kBody), cy + 2, 1);
    }

    // Doors: the strip of floor the hero's body covers on the exit line, and
    // the opening through the border beyond it when the line is the room's
    // outermost row or column (else a trapdoor inside the room).
    struct Door {
        int x0, y0, x1, y1;      // the opening
        int mx0, my0, mx1, my1;  // the strip of floor on the exit line
        char dir;                // the way out: 'U', 'D', 'L', 'R', or 'I' inside the room
    };
    std::vector<Door> doors;
    for (const auto& squares : plan.doors) {
        // Bounding box of the exit's squares, in twips.
        int top = squares.front().top, bottom = top, left = squares.front().left, right = left;
        for (const korvath::Square& s : squares) {
            top = std::min(top, s.top);
            bottom = std::max(bottom, s.top);
            left = std::min(left, s.left);
            right = std::max(right, s.left);
        }
        Door d{};
        d.mx0 = d.x0 = px(left);
        d.mx1 = d.x1 = px(right + kBody);
        d.my0 = d.y0 = px(top);
        d.my1 = d.y1 = px(bottom + kBody);
        d.dir = 'I';
        // The checks run in order, so a single square at the top row is an upward door even if it
        // also sits in the outermost column. A row at or above the topmost floor row opens to the
        // top border, one at or below the lowest opens to the bottom; a column does the same to
        // the left or right. Anything else is a trapdoor inside.
        if (top == bottom && top <= floorTop) {
            d.dir = 'U', d.y0 = 0, d.y1 = px(top);
        } else if (top == bottom && top >= floorBottom) {
            d.dir = 'D', d.y0 = px(top + kBody), d.y1 = H;
        } else if (left == right && left <= floorLeft) {
            d.dir = 'L', d.x0 = 0, d.x1 = px(left);
        } else if (left == right && left >= floorRight) {
            d.dir = 'R', d.x0 = px(left + kBody), d.x1 = W;
        }
        // Cutting the opening from the mask stops walls being painted over it; inside doors cut
        // nothing.
        if (d.dir != 'I') mark(d.x0, d.y0, d.x1, d.y1, 0);
        doors.push_back(d);
    }

    // Compose: floor, the shadow walls cast down and right, then the walls.
    Canvas out = floor;
    auto isSolid = [&](int x, int y) {
        // Outside the picture counts as wall, so floor at the border is shadowed and wall pixels
        // at the border are not bevelled on that side.
        if (x < 0 || y < 0 || x >= W || y >= H) return true;
        return solid[static_cast<size_t>(y) * W + x] != 0;
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (isSolid(x, y)) continue;
            // Depth is the nearest wall within 5 pixels to the left, above or up-left; alpha 110 -
            // 18 × depth fades from 92 at 1 pixel to 20 at 5.
            int depth = 0;
            for (int k = 1; k <= 5 && !depth; ++k)
                if (isSolid(x - k, y) || isSolid(x, y - k) || isSolid(x - k, y - k)) depth = k;
            if (depth) out.blend(x, y, rgb(0, 0, 0, 110 - depth * 18));
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!isSolid(x, y)) continue;
            Rgba c = wall.at(x, y);
            // Edges facing floor below or to the right darken to 0.6 and edges facing up or left
            // lighten by 1.3; a pixel with floor on both sides gets both, 0.78 in all.
            if (!isSolid(x, y + 1) || !isSolid(x + 1, y)) c = shade(c, 0.6);
            if (!isSolid(x, y - 1) || !isSolid(x - 1, y)) c = shade(c, 1.3);
            out.set(x, y, c);
        }

    // Town and Cave share the same frame colour.
    const Rgba frameColour = theme == Theme::Field  ? rgb(120, 80, 40)
                             : theme == Theme::Boss ? rgb(120, 110, 130)
                                                    : rgb(150, 100, 50);
    for (const Door& d : doors) {
        // The strip on the exit line: a worn path that shows where to step.
        out.rect(d.mx0 + 2, d.my0 + 2, d.mx1 - d.mx0 - 4, d.my1 - d.my0 - 4,
                 rgb(200, 170, 110, 70));
        const int w = d.x1 - d.x0, h = d.y1 - d.y0;
        // An opening with no area is skipped: an upward door whose top is 0 twips gives y0 = y1 =
        // 0, leaving only the strip.
        if (w <= 0 || h <= 0) continue;
        // A dark passage, darker toward the way out.
        for (int y = d.y0; y < d.y1; ++y)
            for (int x = d.x0; x < d.x1; ++x) {
                // t is how far toward the dark colour, reaching 1 at the border: a downward
                // opening 4 pixels tall runs 0.25, 0.5, 0.75, 1. Inside doors stay at 0.5.
                double t = 0.5;
                if (d.dir == 'U') t = 1.0 - double(y - d.y0) / h;
                if (d.dir == 'D') t = double(y - d.y0 + 1) / h;
                if (d.dir == 'L') t = 1.0 - double(x - d.x0) / w;
                if (d.dir == 'R') t = double(x - d.x0 + 1) / w;
                out.set(x, y, mix(rgb(70, 50, 30), rgb(15, 10, 5), t));
            }
        // Door posts on both sides of the opening.
        if (d.dir == 'U' || d.dir == 'D' || d.dir == 'I') {
            out.rect(d.x0 - 3, d.y0, 3, h, frameColour);
            out.rect(d.x1, d.y0, 3, h, frameColour);
        }
        if (d.dir == 'L' || d.dir == 'R' || d.dir == 'I') {
            out.rect(d.x0, d.y0 - 3, w, 3, frameColour);
            out.rect(d.x0, d.y1, w, 3, frameColour);
        }
        // An arrow pointing the way out.
        const double cx = (d.x0 + d.x1) / 2.0, cy = (d.y0 + d.y1) / 2.0;
        const Rgba arrow = rgb(250, 220, 90, 230);
        // The arrow's half-size is capped at 5 and shrinks for narrow openings: w 6, h 30 gives 2.
        const double s = std::min(5.0, std::min(w, h) / 2.0 - 1);
        switch (d.dir) {
            case 'U':
                // Each triangle is 4s wide across its base and 2s long, tip toward the way out.
                out.polygon({{cx - 2 * s, cy + s}, {cx + 2 * s, cy + s}, {cx, cy - s}}, arrow);
                break;
            case 'D':
                out.polygon({{cx - 2 * s, cy - s}, {cx + 2 * s, cy - s}, {cx, cy + s}}, arrow);
                break;
            case 'L':
                out.polygon({{cx + s, cy - 2 * s}, {cx + s, cy + 2 * s}, {cx - s, cy}}, arrow);
                break;
            case 'R':
                out.polygon({{cx - s, cy - 2 * s}, {cx - s, cy + 2 * s}, {cx + s, cy}}, arrow);
                break;
            default:
                // Stairs going down.
                for (int k = 1; k < 4; ++k)
                    out.rect(d.x0 + 2, d.y0 + k * h / 4, w - 4, 2, rgb(120, 100, 70));
                break;
        }
    }
    return out;
}

}  // namespace assetgen
