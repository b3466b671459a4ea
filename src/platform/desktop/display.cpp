#include "platform/desktop/display.h"

#include <QApplication>
#include <QGuiApplication>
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

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

[[noreturn]] void endWithoutWindows(const std::string& why) {
    std::fprintf(stderr, "korvath: %s\n", why.c_str());
    std::fflush(stderr);
    // Not exit(): Qt is half made, and its fatal error would have ended the
    // process here anyway.
    std::_Exit(1);
}

const char* const kNoDisplay = "there is no display to open a window on: ";

std::string cannotBeOpened(const std::string& display) {
    return kNoDisplay + ("the display \"" + display + "\" cannot be opened");
}

// Holds Qt's messages while the application is made. Qt's fatal error there
// means it found no window system to work with: said in one line of ours
// rather than Qt's several and an abort.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        gHeld->push_back({type, context.category ? context.category : "", text});
        return;
    }
    QStringList said;
    for (const Held& held : *gHeld) said << held.text;
    endWithoutWindows(whyQtCannotStart(windowSystemNamed(), said, text));
}

}  // namespace

WindowSystem windowSystemNamed() {
    return {environment("QT_QPA_PLATFORM"), environment("DISPLAY"), environment("WAYLAND_DISPLAY")};
}

std::optional<std::string> nothingToOpen(const WindowSystem& named) {
    // Qt picks its window system itself when told one (QT_QPA_PLATFORM, as
    // the tests' offscreen one); else a display must be named, of either
    // kind: Qt tries Wayland, then X.
    if (!named.platform.empty() || !named.x.empty() || !named.wayland.empty()) return std::nullopt;
    return kNoDisplay + std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

std::string whyQtCannotStart(const WindowSystem& named, const QStringList& said,
                             const QString& fatal) {
    auto qtSaid = [&](const char* text) {
        for (const QString& line : said)
            if (line.contains(text)) return true;
        return false;
    };
    // A Wayland display may be fine where Qt's plugin to reach it is missing.
    if (qtSaid("Could not find the Qt platform plugin \"wayland"))
        return "cannot open a window" +
               (named.wayland.empty() ? std::string()
                                      : " on the Wayland display \"" + named.wayland + "\"") +
               ": Qt's Wayland support is not installed (Debian's package qt6-wayland)";
    // A display named that Qt tried and could not reach, X's first.
    const bool xFailed = qtSaid("could not connect to display"),
               waylandFailed = qtSaid("Failed to create wl_display");
    if (xFailed && !named.x.empty()) return cannotBeOpened(named.x);
    if ((xFailed || waylandFailed) && !named.wayland.empty()) return cannotBeOpened(named.wayland);
    if (xFailed) return *nothingToOpen({});
    return "cannot open a window: " + fatal.section('\n', 0, 0).toStdString();
}

std::unique_ptr<QApplication> openDisplay(int* argc, char** argv) {
    const WindowSystem named = windowSystemNamed();
    if (auto why = nothingToOpen(named)) endWithoutWindows(*why);
    std::vector<Held> held;
    gHeld = &held;
    const QtMessageHandler before = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(*argc, argv);
    qInstallMessageHandler(before);
    gHeld = nullptr;
    // A window system may start with no screen at all (a framebuffer that is
    // not there): no window could be shown on it.
    if (QGuiApplication::screens().isEmpty())
        endWithoutWindows("there is no screen to open a window on: the window system \"" +
                          QGuiApplication::platformName().toStdString() + "\" has none");
    // Made: what Qt said meanwhile is said as it would have been.
    for (const Held& h : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.c_str());
        qt_message_output(h.type, context, h.text);
    }
    return app;
}

}  // namespace platform::desktop
