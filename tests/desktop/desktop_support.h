#pragma once
// Shared by the desktop tests: a QApplication of each test's own, throwaway
// game folders, turning the event loop until something has happened, and
// looking at grabs of the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/tempdir.h"

namespace korvath_test {

// Every test is a run of the program, with a QApplication of its own. A run
// that ended has told Qt to quit; outside the application's event loop that
// mark stays, and in the same QApplication every modal box of a later test
// (the NEW GAME warning) would return at once without showing.
class FreshQApplication final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        static int argc = 1;
        static char name[] = "korvath_desktop_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void OnTestEnd(const testing::TestInfo&) override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline const bool freshQApplication = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshQApplication);
    return true;
}();

// An empty game folder of its own, removed with everything in it at the end.
using TempGameFolder = testing_support::TempDir;

// A copy of the staged sample game without the program.
class SampleGame : public TempGameFolder {
public:
    SampleGame() {
        std::filesystem::copy(KORVATH_STAGE_DIR, root(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(root() / "korvath");
    }
};

// Turns the event loop until `done` holds; false when `ms` passed first.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The first child widget of type W showing `text` (a button, an option).
template <class W>
W* widgetWithText(QWidget* window, const QString& text) {
    for (auto* w : window->findChildren<W*>())
        if (w->text() == text) return w;
    return nullptr;
}

// A picture file as the tests compare it: opaque pixels (RGB32), or with its
// transparency (ARGB32) for a sprite.
inline QImage imageFile(const std::filesystem::path& file,
                        QImage::Format format = QImage::Format_RGB32) {
    return QImage(QString::fromStdString(file.string())).convertToFormat(format);
}

// The client area of a shown window as drawn now, opaque.
inline QImage grabOf(QWidget* clientArea) {
    return clientArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves a grab for the README when KORVATH_SCREENSHOTS names a folder.
inline void keepGrab(const QImage& grab, const char* name) {
    if (const char* dir = std::getenv("KORVATH_SCREENSHOTS")) grab.save(QString(dir) + "/" + name);
}

// How many opaque pixels of `sprite` the grab shows unchanged at (x, y), and
// how many opaque pixels it has.
inline std::pair<int, int> sameAndOpaque(const QImage& grab, const QImage& sprite, int x, int y) {
    int same = 0, opaque = 0;
    for (int sy = 0; sy < sprite.height(); ++sy)
        for (int sx = 0; sx < sprite.width(); ++sx) {
            if (qAlpha(sprite.pixel(sx, sy)) != 255) continue;
            ++opaque;
            same +=
                grab.valid(x + sx, y + sy) && grab.pixel(x + sx, y + sy) == sprite.pixel(sx, sy);
        }
    return {same, opaque};
}

}  // namespace korvath_test
