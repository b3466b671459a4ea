#pragma once
// What every fuzz target checks besides "no crash": a broken promise stops the
// run with the input's story on stderr, and libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

inline void require(bool ok, std::string_view what, std::string_view detail = {}) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// A refusal is one line, "<file>, line <n>: <what is wrong>", with n between
// 1 and `lastLine` (a file that ends too early is refused at the line after
// its last one).
inline void requireRefusal(std::string_view error, std::string_view fileName, size_t lastLine) {
    const std::string prefix = std::string(fileName) + ", line ";
    require(error.substr(0, prefix.size()) == prefix, "a refusal names the file", error);
    std::string_view rest = error.substr(prefix.size());
    size_t digits = 0;
    size_t line = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 9)
        line = line * 10 + static_cast<size_t>(rest[digits++] - '0');
    require(digits > 0 && (digits == 1 || rest[0] != '0'), "a refusal names the line", error);
    require(line >= 1 && line <= lastLine, "the line named is in the file", error);
    rest.remove_prefix(digits);
    require(rest.substr(0, 2) == ": " && rest.size() > 2, "a refusal says what is wrong", error);
    require(error.find('\n') == std::string_view::npos, "a refusal is one line", error);
}

}  // namespace fuzzcheck
