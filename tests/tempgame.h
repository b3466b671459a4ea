#pragma once
// A fresh copy of a fixture game folder, for tests that let the game write
// files. Each test gets its own folder; it is removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

class TempGame {
public:
    explicit TempGame(const std::string& fixture) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() /
                ("korvath-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(std::filesystem::path(KORVATH_FIXTURES) / fixture, root_,
                              std::filesystem::copy_options::recursive);
    }
    ~TempGame() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempGame(const TempGame&) = delete;
    TempGame& operator=(const TempGame&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Paths relative to the game folder, with "/": "levels/map1-1.dat".
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void remove(const std::string& rel) const { std::filesystem::remove(root_ / rel); }

    // Every file of a subfolder with its contents, to see that nothing changed.
    std::map<std::string, std::string> snapshot(const std::string& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(root_ / folder))
            files[entry.path().filename().string()] =
                read(folder + "/" + entry.path().filename().string());
        return files;
    }

private:
    std::filesystem::path root_;
};

// The program's own pictures for its windows' design.
inline std::filesystem::path programResources() {
    return std::filesystem::path(KORVATH_FIXTURES) / "programres";
}
