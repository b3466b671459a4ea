/*
 * A software RGBA raster for generating pictures, with colour helpers and a seeded random source.
 * A Canvas keeps width times height pixels row by row, and its drawing routines build on blend,
 * which clips to the bounds and lays a colour over what is there. shade, mix and withAlpha round
 * each channel and clamp it to 0..255. Random produces the same sequence for the same seed, and
 * hash turns text into a 64-bit value that can serve as one.
 */
#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

uint8_t clampByte(double v) {
    // Rounds to the nearest integer before clamping, so 254.6 becomes 255 and -3 becomes 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Rgba shade(Rgba c, double f) {
    // A factor above 1 brightens toward white instead: 1.5 mixes halfway to white, and 2 or more
    // gives white. Alpha is kept.
    if (f >= 1.0) return mix(c, rgb(255, 255, 255, c.a), std::min(f - 1.0, 1.0));
    return Rgba{clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f), c.a};
}

Rgba mix(Rgba a, Rgba b, double t) {
    // t = 0 gives a and t = 1 gives b, with alpha interpolated like the colour channels.
    return Rgba{clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
                clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t)};
}

Rgba withAlpha(Rgba c, int a) {
    return Rgba{c.r, c.g, c.b, clampByte(a)};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::set(int x, int y, Rgba c) {
    // Writes the colour as it is, without blending; points outside the canvas are ignored.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::blend(int x, int y, Rgba c) {
    // A fully transparent colour changes nothing, and a fully opaque one replaces the pixel
    // outright.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    if (c.a == 255) {
        d = c;
        return;
    }
    // Lays the source over the pixel with straight alpha. The output alpha is oa = sa + da(1 -
    // sa), and each channel is divided by oa. For example, a source of alpha 128 over an opaque
    // pixel gives oa = 1.
    const double sa = c.a / 255.0, da = d.a / 255.0;
    const double oa = sa + da * (1.0 - sa);
    auto channel = [&](uint8_t s, uint8_t t) { return (s * sa + t * da * (1.0 - sa)) / oa; };
    d = Rgba{clampByte(channel(c.r, d.r)), clampByte(channel(c.g, d.g)),
             clampByte(channel(c.b, d.b)), clampByte(oa * 255.0)};
}

void Canvas::fill(Rgba c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Canvas::rect(int x, int y, int w, int h, Rgba c) {
    // The loop bounds are clipped to the canvas first, so a rectangle far outside costs nothing. A
    // width or height of 0 or less draws nothing.
    for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) blend(i, j, c);
}

void Canvas::frame(int x, int y, int w, int h, int t, Rgba c) {
    // The top and bottom bands span the full width; the side bands fill only the height between
    // them, so no pixel is blended twice.
    rect(x, y, w, t, c);
    rect(x, y + h - t, w, t, c);
    rect(x, y + t, t, h - 2 * t, c);
    rect(x + w - t, y + t, t, h - 2 * t, c);
}

void Canvas::verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    // Row j gets mix at j/(h-1), so the first row is exactly top and the last exactly bottom; a
    // one-row gradient is just top.
    for (int j = 0; j < h; ++j) rect(x, y + j, w, 1, mix(top, bottom, h > 1 ? j / (h - 1.0) : 0));
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Tests each pixel's centre, at +0.5, against the unit ellipse equation.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) blend(x, y, c);
        }
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    const double r = width / 2.0;
    const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r));
    const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r));
    const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    // len2 of 0 means a single point, and the stroke becomes a disc of radius width/2.
    const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // t is the projection of the pixel centre onto the segment, clamped to 0..1, so the
            // distance below is measured to the nearest point of the segment and the ends come out
            // round.
            const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            const double dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= r * r) blend(x, y, c);
        }
}

void Canvas::polygon(const std::vector<Point>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Scanline fill sampled at row centres. Each edge counts when its ends lie on either side of
    // sy, with one end inclusive, so a vertex shared by two edges is counted once.
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // The sorted crossings pair up as inside spans (even-odd rule). ceil(x - 0.5) picks the
        // pixels whose centres lie inside each span.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
                 x < static_cast<int>(std::ceil(xs[i + 1] - 0.5)); ++x)
                blend(x, y, c);
    }
}

// Each source pixel becomes a scale-by-scale block blended at x + i*scale, y + j*scale; fully
// transparent source pixels are skipped.
void Canvas::blit(const Canvas& src, int x, int y, int scale) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) {
            const Rgba c = src.at(i, j);
            if (c.a == 0) continue;
            for (int v = 0; v < scale; ++v)
                for (int u = 0; u < scale; ++u) blend(x + i * scale + u, y + j * scale + v, c);
        }
}

Canvas Canvas::flipped() const {
    // Mirrors left to right into a new canvas built with the constructor's default fill.
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.set(width_ - 1 - x, y, at(x, y));
    return out;
}

void Canvas::outline(Rgba c) {
    // solidity is taken before any drawing, so outline pixels added in this pass do not grow the
    // outline further.
    std::vector<char> solid(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) solid[i] = pixels_[i].a >= 128;
    auto isSolid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width_ && y < height_ &&
               solid[static_cast<size_t>(y) * width_ + x];
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (isSolid(x, y)) continue;
            // Only pixels that are not solid and touch a solid one in one of the four directions
            // get the colour.
            if (isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x, y - 1) || isSolid(x, y + 1)) {
                Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
                // Fully transparent pixels take the colour outright, keeping its alpha; partly
                // covered ones blend.
                if (d.a == 0) {
                    d = c;
                } else {
                    blend(x, y, c);
                }
            }
        }
}

// A state of 0 would stay 0 under the xor-shift steps, so a zero seed is replaced by a fixed
// non-zero value.
Random::Random(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

uint64_t Random::hash(std::string_view text, uint64_t salt) {
    // The salt changes the starting value, so the same text gives different values under different
    // salts. Each byte is xored in and then multiplied.
    uint64_t h = 0xcbf29ce484222325ull ^ salt;
    for (char ch : text) {
        h ^= static_cast<unsigned char>(ch);
        h *= 0x100000001b3ull;
    }
    return h;
}

uint32_t Random::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // Returns the high 32 bits of the new 64-bit state.
    return static_cast<uint32_t>(state_ >> 32);
}

int Random::range(int lo, int hi) {
    // For lo <= hi the result lies in lo..hi inclusive; for example, range(1, 6) gives next() % 6
    // plus 1.
    return lo + static_cast<int>(next() % (hi - lo + 1));
}

double Random::unit() {
    // Division by 2^32 gives a value in [0, 1), never 1.
    return next() / 4294967296.0;
}

}  // namespace assetgen
