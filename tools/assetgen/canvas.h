#pragma once
// An RGBA picture in memory with the few drawing operations the asset
// generators need. Coordinates are pixels; shapes are tested at pixel centres,
// so a circle of radius 5.5 around (16, 9) covers the pixels whose centres
// (x + 0.5, y + 0.5) lie inside it. Every operation blends source-over.
#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba rgb(int r, int g, int b, int a = 255) {
    return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                static_cast<uint8_t>(a)};
}

// Colour arithmetic used for shading: f > 1 lightens, f < 1 darkens.
Rgba shade(Rgba c, double f);
Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, int a);

struct Point {
    double x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = rgb(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void set(int x, int y, Rgba c);  // replaces, no blending; ignores pixels outside
    void blend(int x, int y, Rgba c);

    void fill(Rgba c);
    void rect(int x, int y, int w, int h, Rgba c);
    void frame(int x, int y, int w, int h, int thickness, Rgba c);
    void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    void ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void circle(double cx, double cy, double r, Rgba c) { ellipse(cx, cy, r, r, c); }
    // A stroke of the given width with round ends.
    void line(double x0, double y0, double x1, double y1, double width, Rgba c);
    void polygon(const std::vector<Point>& points, Rgba c);

    // Draws src with its top-left corner at (x, y), each source pixel as a
    // scale × scale block.
    void blit(const Canvas& src, int x, int y, int scale = 1);
    // Mirror image, left to right.
    Canvas flipped() const;
    // Colours every transparent pixel next to an opaque one (4-neighbour).
    void outline(Rgba c);

    const std::vector<Rgba>& pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Deterministic pseudo-random numbers (xorshift), seeded from a name, so the
// same input always draws the same picture.
class Random {
public:
    explicit Random(uint64_t seed);
    static uint64_t hash(std::string_view text, uint64_t salt = 0);
    uint32_t next();
    int range(int lo, int hi);  // lo..hi inclusive
    double unit();              // [0, 1)

private:
    uint64_t state_;
};

}  // namespace assetgen
