#pragma once
// A fresh folder under the system's temporary folder, removed afterwards;
// optionally a copy of a fixture folder.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include <unistd.h>

#include "platform/gamefolder.h"

namespace testing_support {

class TempDir {
public:
    TempDir() : TempDir(Base{std::filesystem::temp_directory_path()}) {}
    explicit TempDir(const std::filesystem::path& fixture) : TempDir() {
        std::filesystem::copy(fixture, path_, std::filesystem::copy_options::recursive);
    }
    // In memory (/dev/shm) where the system has it: for a test that writes
    // many files over and over, which the writers flush to the disk one by one.
    static TempDir inMemory() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const bool usable =
            std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0;
        return TempDir(Base{usable ? shm : std::filesystem::temp_directory_path()});
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& root() const { return path_; }

    // Writes `text` to `relative` (folders made as needed) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // The file's contents; empty when it cannot be read.
    std::string read(const std::string& relative) const {
        return platform::readWholeFile(path_ / relative).value_or("");
    }

    void remove(const std::string& relative) const { std::filesystem::remove(path_ / relative); }

    // Every file of a subfolder with its contents, to see that nothing changed
    // (folders in it are left out).
    std::map<std::string, std::string> snapshot(const std::string& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(path_ / folder))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] =
                    read(folder + "/" + entry.path().filename().string());
        return files;
    }

private:
    struct Base {
        std::filesystem::path path;
    };
    explicit TempDir(const Base& base) {
        std::random_device rd;
        path_ = base.path / ("korvath-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }

    std::filesystem::path path_;
};

// Every file below `root` with its contents, by path relative to `root`: to
// see that nothing in a whole tree changed.
inline std::map<std::string, std::string> filesBelow(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ec;  // a link that leads round in a loop is no file
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file(ec))
            files[std::filesystem::relative(entry.path(), root).string()] =
                platform::readWholeFile(entry.path()).value_or("(unreadable)");
    return files;
}

// A PCM WAVE file of `ms` milliseconds of silence (8 kHz, 8-bit mono).
inline std::string silentWav(int ms) {
    const uint32_t rate = 8000, bytes = rate * ms / 1000;
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string s = "RIFF" + le32(36 + bytes) + "WAVE";
    s += "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate) + le16(1) + le16(8);
    s += "data" + le32(bytes) + std::string(bytes, char(0x80));
    return s;
}

}  // namespace testing_support
