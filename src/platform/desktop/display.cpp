#include "platform/desktop/display.h"

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform::desktop {

namespace {

// A message Qt gave while the application was being made.
struct Held {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<Held>* gHeld = nullptr;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

[[noreturn]] void endWithoutWindows(const std::string& why) {
    std::fprintf(stderr, "korvath: %s\n", why.c_str());
    std::fflush(stderr);
    // Not exit(): Qt is half made, and its fatal error would have ended the
    // process here anyway.
    std::_Exit(1);
}

[[noreturn]] void endWithoutADisplay() {
    const char* named = isSet("DISPLAY")           ? std::getenv("DISPLAY")
                        : isSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY")
                                                   : nullptr;
    endWithoutWindows(std::string("there is no display to open a window on: ") +
                      (named ? std::string("the display \"") + named + "\" cannot be opened"
                             : "neither DISPLAY nor WAYLAND_DISPLAY is set"));
}

// Holds Qt's messages while the application is made. Qt's fatal error there
// means it found no window system to work with: said in one line of ours
// rather than Qt's several and an abort.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        gHeld->push_back({type, context.category ? context.category : "", text});
        return;
    }
    for (const Held& held : *gHeld)
        if (held.text.contains("could not connect to display")) endWithoutADisplay();
    endWithoutWindows("cannot open a window: " + text.section('\n', 0, 0).toStdString());
}

}  // namespace

std::unique_ptr<QApplication> openDisplay(int* argc, char** argv) {
    // Qt picks its window system itself when told one (QT_QPA_PLATFORM, as
    // the tests' offscreen one); else a display must be named.
    if (!isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        endWithoutADisplay();
    std::vector<Held> held;
    gHeld = &held;
    const QtMessageHandler before = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(*argc, argv);
    qInstallMessageHandler(before);
    gHeld = nullptr;
    // Made: what Qt said meanwhile is said as it would have been.
    for (const Held& h : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.c_str());
        qt_message_output(h.type, context, h.text);
    }
    return app;
}

}  // namespace platform::desktop
