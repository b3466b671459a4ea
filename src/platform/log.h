#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One line per event worth telling the player's terminal about (a missing
// picture, a sound that could not be opened). Tests read the lines back.
//
// A line often holds names that come from data files. So that no such name
// can move the cursor, recolour or retitle the terminal, each byte that is no
// printable character (control characters, DEL, a byte that is not part of
// valid UTF-8, and the C1 controls U+0080 to U+009F) is written as a visible
// escape, "\x1b" for ESC; letters of any language stay as they are.
class Log {
public:
    void line(const std::string& text);
    // The lines as written, escapes and all.
    const std::vector<std::string>& lines() const { return lines_; }
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

// `text` with every byte that is no printable character written as "\xNN".
std::string visibleText(std::string_view text);

}  // namespace platform
