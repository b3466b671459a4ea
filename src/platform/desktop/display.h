#pragma once
// The program's connection to the display its windows open on.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace platform::desktop {

// Makes the program's QApplication. Where no window can be opened (no
// display named, one named that cannot be opened, Qt's support for it not
// installed, a window system without a screen), Qt cannot go on and would
// abort or crash: the program says why in one line instead and ends with
// status 1.
std::unique_ptr<QApplication> openDisplay(int* argc, char** argv);

// What the environment names of the window system: Qt's platform
// (QT_QPA_PLATFORM), an X display (DISPLAY), a Wayland display
// (WAYLAND_DISPLAY); empty where unset.
struct WindowSystem {
    std::string platform, x, wayland;
};
WindowSystem windowSystemNamed();

// Why no window can be opened before Qt is asked: neither a platform nor a
// display is named. Nullopt: Qt is left to try.
std::optional<std::string> nothingToOpen(const WindowSystem& named);

// Why Qt could not start, from what it said meanwhile (`said`) and its last,
// fatal message.
std::string whyQtCannotStart(const WindowSystem& named, const QStringList& said,
                             const QString& fatal);

}  // namespace platform::desktop
