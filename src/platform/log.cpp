#include "platform/log.h"

#include <cstdio>

namespace platform {

void Log::line(const std::string& text) {
    if (echo_) std::fprintf(stderr, "korvath: %s\n", text.c_str());
    lines_.push_back(text);
    if (lines_.size() > 1000) lines_.erase(lines_.begin(), lines_.begin() + 500);
}

}  // namespace platform
