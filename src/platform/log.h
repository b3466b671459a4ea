#pragma once
#include <string>
#include <vector>

namespace platform {

// One line per event worth telling the player's terminal about (a missing
// picture, a sound that could not be opened). Tests read the lines back.
class Log {
public:
    void line(const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace platform
