#pragma once
// Shared by the desktop tests: one QApplication for the whole run, throwaway
// game folders, and turning the event loop until something has happened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/tempdir.h"

namespace korvath_test {

class QtEnvironment final : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "korvath_desktop_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline testing::Environment* const qtEnvironment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

// An empty game folder of its own, removed with everything in it at the end.
using TempGameFolder = testing_support::TempDir;

// Turns the event loop until `done` holds; false when `ms` passed first.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace korvath_test
