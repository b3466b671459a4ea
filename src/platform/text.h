#pragma once
// Small text helpers shared by the platform layer, the tools and the tests.
#include <algorithm>
#include <cctype>
#include <filesystem>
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

// A path in double quotes, as the game's messages name a file or folder.
inline std::string quoted(const std::filesystem::path& path) {
    // Appended, not "\"" + path.string(): GCC 12 at -O3 warns falsely
    // (-Wrestrict) on a literal plus a temporary string.
    return std::string("\"").append(path.string()).append("\"");
}

// Sets `*error` when the caller asked for one.
inline void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace platform
