#pragma once
// Reading the game's plain text data files.
//
// The data files are sequences of "list items": an item ends at a comma or at
// the end of a line, leading blanks are skipped, a double-quoted item may hold
// commas (the quotes are removed), and a blank line is one empty item. Both
// CRLF and LF line ends are accepted. An item that is not quoted loses the
// blanks and carriage returns at its end; a quoted one is kept as it stands.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ListItem {
    std::string text;
    int line = 0;  // 1-based line the item starts on, for error messages
};

std::vector<ListItem> splitListItems(std::string_view text);

// Whole lines, without their line ends. A final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// One value per line, each followed by CRLF-free "\n".
std::string joinLines(const std::vector<std::string>& values);

// A whole number in -32768..32767 written in decimal, with optional leading
// blanks and sign; anything else (fractions, words, empty) is not a number.
bool parseWholeNumber(std::string_view text, int& value);

}  // namespace platform
