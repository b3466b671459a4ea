#pragma once
// A fresh copy of a fixture game folder, for tests that let the game write
// files. Each test gets its own folder; it is removed afterwards.
#include <filesystem>
#include <string>

#include "support/tempdir.h"

class TempGame : public testing_support::TempDir {
public:
    explicit TempGame(const std::string& fixture)
        : TempDir(std::filesystem::path(KORVATH_FIXTURES) / fixture) {}
};

// The program's own pictures for its windows' design.
inline std::filesystem::path programResources() {
    return std::filesystem::path(KORVATH_FIXTURES) / "programres";
}
