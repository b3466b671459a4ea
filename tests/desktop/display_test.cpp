// Where no window can be opened, the one line the program ends with names the
// true cause: no display named at all, a display that cannot be opened, or
// Qt's support for the display's kind not installed. A Wayland display alone
// is a display: Qt is left to try it.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>

#include "platform/desktop/display.h"

namespace platform::desktop {
namespace {

TEST(DesktopDisplay, NoWindowIsToldByItsCause) {
    // What Qt says on its way to a fatal error, as Qt 6 says it.
    const QString
        noWaylandPlugin = "Could not find the Qt platform plugin \"wayland\" in \"\"",
        noWlDisplay = "Failed to create wl_display (No such file or directory)",
        noX = "could not connect to display ",
        xcbNotLoaded =
            "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
    const QString fatal =
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
        "minimal, linuxfb, offscreen, xcb.";
    const std::string noDisplay = "there is no display to open a window on: ";
    struct Case {
        const char* what;
        WindowSystem named;
        QStringList said;  // empty: Qt is not asked
        std::string says;
    } cases[] = {
        {"nothing named", {}, {}, noDisplay + "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a Wayland display alone is left to Qt", {"", "", "wayland-0"}, {}, ""},
        {"an X display alone is left to Qt", {"", ":0", ""}, {}, ""},
        {"a platform alone is left to Qt", {"offscreen", "", ""}, {}, ""},
        {"a Wayland display without Qt's Wayland support",
         {"", "", "wayland-0"},
         {noWaylandPlugin, noX, xcbNotLoaded},
         "cannot open a window on the Wayland display \"wayland-0\": Qt's Wayland support is "
         "not installed (Debian's package qt6-wayland)"},
        {"the Wayland platform asked for without Qt's support",
         {"wayland", "", ""},
         {noWaylandPlugin},
         "cannot open a window: Qt's Wayland support is not installed (Debian's package "
         "qt6-wayland)"},
        {"a Wayland display that cannot be opened",
         {"", "", "wayland-0"},
         {noWlDisplay, noX, xcbNotLoaded},
         noDisplay + "the display \"wayland-0\" cannot be opened"},
        {"the Wayland platform asked for, its display not there",
         {"wayland", ":0", "wayland-1"},
         {noWlDisplay},
         noDisplay + "the display \"wayland-1\" cannot be opened"},
        {"an X display that cannot be opened",
         {"", ":77", ""},
         {noX, xcbNotLoaded},
         noDisplay + "the display \":77\" cannot be opened"},
        {"the X platform asked for with no display named",
         {"xcb", "", ""},
         {noX, xcbNotLoaded},
         noDisplay + "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"any other failure",
         {"vnc", "", ""},
         {"something else"},
         "cannot open a window: " + fatal.section('\n', 0, 0).toStdString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = nothingToOpen(c.named);
        if (c.said.isEmpty()) {
            EXPECT_EQ(before.value_or(""), c.says);
            continue;
        }
        EXPECT_FALSE(before) << *before;
        EXPECT_EQ(whyQtCannotStart(c.named, c.said, fatal), c.says);
    }
}

}  // namespace
}  // namespace platform::desktop
