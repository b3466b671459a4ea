#pragma once
// What a window draws, kept between repaints: the background, then its
// images, then its labels, as they stood at the last sync. Comparing two
// scenes gives the region that changed, so a window repaints only that; a
// paint draws only what lies in the region it is given, from the scene, so
// the screen never shows a state that was not synced.
#include <QImage>
#include <QRegion>
#include <QSize>
#include <unordered_map>
#include <vector>

#include "platform/form.h"

class QPainter;

namespace platform::desktop {

class ImageCache;

// One thing drawn: an image's picture or a label's background and text.
struct DrawnItem {
    const Control* control = nullptr;
    QRect rect;  // pixels; a label's text is cut off at its edges
    PicturePtr picture;
    bool stretch = false;
    bool isLabel = false;
    LabelProps label;

    bool sameLook(const DrawnItem& o) const {
        return rect == o.rect && picture == o.picture && stretch == o.stretch &&
               isLabel == o.isLabel && (!isLabel || label == o.label);
    }
};

class Scene {
public:
    // The form as it is now; returns the region that looks different from
    // the scene held before (everything when the background changed).
    QRegion capture(const Form& form);

    // Paints `region` (in client pixels) of the scene.
    void paint(QPainter& p, ImageCache& images, const QRegion& region, qreal pixelRatio);

    const std::vector<DrawnItem>& items() const { return items_; }

private:
    struct Background {
        Color color = 0;
        PicturePtr picture;
        QSize size;
        bool loaded = false;
        bool operator==(const Background&) const = default;
    };
    // A label's words laid out once and kept while its caption, font, colour
    // and size stay the same.
    struct LaidOutText {
        LabelProps label;
        qreal pixelRatio = 0;
        QImage image;
    };

    void collect(const Form& form, std::vector<DrawnItem>& into) const;
    QRegion changes(const std::vector<DrawnItem>& before) const;
    const QImage& text(const DrawnItem& item, qreal pixelRatio);

    Background background_;
    std::vector<DrawnItem> items_, previous_;
    std::unordered_map<const Control*, LaidOutText> texts_;
    uint64_t controlsVersion_ = ~uint64_t(0);
};

}  // namespace platform::desktop
