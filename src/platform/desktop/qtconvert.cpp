#include "platform/desktop/qtconvert.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace platform::desktop {

QString toQString(const std::string& s) {
    return QString::fromStdString(s).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The game's fonts, with families found on most systems standing in for
// the ones that are not installed.
QFont toQFont(const Font& f) {
    static const bool substitutes = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans",
                                                     "Arimo", "Arial", "DejaVu Sans"});
        QFont::insertSubstitutions("Garamond", {"EB Garamond", "Liberation Serif", "Tinos",
                                                "Times New Roman", "DejaVu Serif"});
        QFont::insertSubstitutions("Times New Roman",
                                   {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"});
        QFont::insertSubstitutions("Comic Sans MS",
                                   {"Comic Neue", "Comic Relief", "URW Gothic", "DejaVu Sans"});
        QFont::insertSubstitutions("Impact", {"Liberation Sans Narrow", "Arial Narrow",
                                              "DejaVu Sans Condensed", "DejaVu Sans"});
        QFont::insertSubstitutions("AvantGarde Md BT", {"URW Gothic", "TeX Gyre Adventor",
                                                        "DejaVu Sans Condensed", "DejaVu Sans"});
        QFont::insertSubstitutions("Stylus BT", {"Liberation Sans", "DejaVu Sans"});
        return true;
    }();
    (void)substitutes;
    QFont font(QString::fromStdString(f.name));
    const QString lower = font.family().toLower();
    const bool serif = lower.contains("garamond") || lower.contains("times") ||
                       (lower.contains("serif") && !lower.contains("sans"));
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    // Points at the 96 dots per inch the window layout was made for, so that
    // text keeps its size against the pictures.
    font.setPixelSize(std::max(1, int(std::lround(f.size * 96.0 / 72.0))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

}  // namespace platform::desktop
