/*
 * Makes text safe to show on a terminal and keeps a bounded log of such lines. visibleText walks
 * the text, asking printableCharacter for the length of a valid printable UTF-8 character and
 * copying it whole; otherwise it writes one byte as \xNN and moves on by that byte. Log::line
 * stores the result, echoes it to stderr when echo is on, and trims the oldest lines.
 */
#include "platform/log.h"

#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

// The length of the printable UTF-8 character at the start of `s`; 0 when
// it starts with anything else (a control, a stray or overlong byte, a
// surrogate, a C1 control).
size_t printableCharacter(std::string_view s) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    size_t length = 0;
    uint32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xc0u) != 0x80u) return 0;
        code = (code << 6) | (byte(k) & 0x3fu);
    }
    // The smallest code each length may carry, so that overlong forms are refused: E0 80 80
    // decodes to 0, which is below 0x800, and yields 0.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
        code <= 0x9f)
        return 0;
    return length;
}

}  // namespace

std::string visibleText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t n = printableCharacter(text);
        if (n > 0) {
            out.append(text.substr(0, n));
        } else {
            const auto b = static_cast<uint8_t>(text[0]);
            out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xf]};
            n = 1;
        }
        text.remove_prefix(n);
    }
    return out;
}

void Log::line(const std::string& text) {
    lines_.push_back(visibleText(text));
    if (echo_) std::fprintf(stderr, "korvath: %s\n", lines_.back().c_str());
    // Past 1000 lines the oldest 500 go at once, so after a trim the log holds 501 lines.
    if (lines_.size() > 1000) lines_.erase(lines_.begin(), lines_.begin() + 500);
}

}  // namespace platform
