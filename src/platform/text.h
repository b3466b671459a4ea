#pragma once
// Small text helpers shared by the platform layer, the tools and the tests.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace platform {

// `s` with its letters in lower case, for matching without regard to case
// (file names, device types, commands).
inline std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace platform
