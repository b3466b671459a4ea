#pragma once
// The game's units and values as Qt takes them: twips to pixels, &HBBGGRR
// colours, the game's fonts with stand-ins for those not installed.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

#include "platform/controls.h"

namespace platform::desktop {

constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounding down also left of and above the window.
inline int px(int twips) {
    return twips >= 0 ? twips / kTwipsPerPixel : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

inline QRect pixels(const Rect& r) {
    return QRect(px(r.Left), px(r.Top), std::max(0, r.Width / kTwipsPerPixel),
                 std::max(0, r.Height / kTwipsPerPixel));
}

inline QColor toQColor(Color c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Line breaks as the game writes them ("\r\n") become Qt's.
QString toQString(const std::string& s);

QFont toQFont(const Font& f);

}  // namespace platform::desktop
