/*
 * Keeps a snapshot of what a form paints, namely its background and an ordered list of images and
 * labels. It turns each new snapshot into the smallest region that needs repainting. capture()
 * must run before paint(), because paint() draws only from the snapshot capture() stored and never
 * reads the form. Two item vectors take turns as the current and the previous snapshot. Each
 * label's words are laid out into an image that is cached per control.
 */
#include "platform/desktop/scene.h"

#include <QPainter>
#include <algorithm>

#include "platform/desktop/imagecache.h"
#include "platform/desktop/qtconvert.h"

namespace platform::desktop {

QRegion Scene::capture(const Form& form) {
    // Each size is at least one pixel: a client width of 10 twips divides to 0 and becomes 1. A
    // form that is not loaded contributes no picture.
    const Background now{form.BackColor, form.loaded() ? form.Picture() : nullptr,
                         QSize(std::max(1, form.ClientWidth / kTwipsPerPixel),
                               std::max(1, form.ClientHeight / kTwipsPerPixel)),
                         form.loaded()};
    // After the swap, previous_ holds the last snapshot, and collect() overwrites the old storage
    // instead of allocating new storage.
    std::swap(items_, previous_);
    collect(form, items_);
    // The pruning runs only when the form's set of controls changes, not on every capture.
    if (form.controlsVersion() != controlsVersion_) {
        // Laid-out words of labels that are gone go with them.
        controlsVersion_ = form.controlsVersion();
        std::erase_if(texts_, [&form](const auto& entry) { return !form.owns(entry.first); });
    }
    // Any background change repaints the whole client area, so the item comparison is skipped.
    if (!(now == background_)) {
        background_ = now;
        return QRegion(QRect(QPoint(0, 0), now.size));
    }
    return changes(previous_);
}

// Images with a picture, then labels that show something; in creation order.
void Scene::collect(const Form& form, std::vector<DrawnItem>& into) const {
    // next() reuses entries already in the vector and grows it only when needed; the resize at the
    // end drops entries left over from a longer snapshot.
    size_t n = 0;
    auto next = [&]() -> DrawnItem& {
        if (n == into.size()) into.emplace_back();
        return into[n++];
    };
    // An unloaded form collects nothing, so n stays 0 and the list is emptied.
    if (form.loaded()) {
        for (const Control* c : form.controls()) {
            if (c->kind() != ControlKind::Image) continue;
            const auto& im = static_cast<const Image&>(*c);
            if (!im.Visible || !im.Picture()) continue;
            DrawnItem& d = next();
            d.control = c;
            d.picture = im.Picture();
            d.stretch = im.Stretch;
            d.isLabel = false;
            // A stretched image fills its control's rectangle; any other image keeps the picture's
            // own size at the control's top-left corner.
            d.rect = im.Stretch
                         ? pixels(im)
                         : QRect(px(im.Left), px(im.Top), d.picture->width, d.picture->height);
        }
        for (const Control* c : form.controls()) {
            if (c->kind() != ControlKind::Label) continue;
            const auto& label = static_cast<const Label&>(*c);
            // A transparent label with no caption draws nothing. An opaque label with no caption
            // is still kept, because it paints its back colour.
            if (!label.Visible || (label.Transparent && label.Caption.empty())) continue;
            DrawnItem& d = next();
            d.control = c;
            d.picture = nullptr;
            d.stretch = false;
            d.isLabel = true;
            d.rect = pixels(label);
            // The properties are copied so that the next capture compares against this snapshot
            // rather than against the live control.
            d.label = static_cast<const LabelProps&>(label);
        }
    }
    into.resize(n);
}

// The old and the new place of everything that changed, came or went.
QRegion Scene::changes(const std::vector<DrawnItem>& before) const {
    QRegion dirty;
    const std::vector<DrawnItem>& now = items_;
    // Fast path for when the same controls appear in the same order.
    bool sameThings = before.size() == now.size();
    for (size_t i = 0; sameThings && i < now.size(); ++i)
        sameThings = before[i].control == now[i].control;
    if (sameThings) {
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i].sameLook(before[i])) continue;
            // Both places are added so that a moved item clears where it was and paints where it
            // is.
            dirty += before[i].rect;
            dirty += now[i].rect;
        }
        return dirty;
    }
    std::unordered_map<const Control*, size_t> was;
    for (size_t i = 0; i < before.size(); ++i) was.emplace(before[i].control, i);
    std::vector<bool> kept(before.size(), false);
    // Kept items must appear in their old relative order. If before is [A, B] and now is [B, A], B
    // sets lastKept to 1, then A's index 0 is below 1, so everything is repainted.
    size_t lastKept = 0;
    for (const DrawnItem& d : now) {
        auto it = was.find(d.control);
        // A newly drawn item needs only its new place painted.
        if (it == was.end()) {
            dirty += d.rect;
            continue;
        }
        // A control made where a destroyed one was draws above the rest:
        // the order changed, so everything is drawn again.
        if (it->second < lastKept) return QRegion(QRect(QPoint(0, 0), background_.size));
        lastKept = it->second;
        kept[it->second] = true;
        if (d.sameLook(before[it->second])) continue;
        dirty += before[it->second].rect;
        dirty += d.rect;
    }
    // Items no longer drawn leave their old place to be repainted.
    for (size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) dirty += before[i].rect;
    return dirty;
}

void Scene::paint(QPainter& p, ImageCache& images, const QRegion& region, qreal pixelRatio) {
    // IntersectClip narrows any clip the caller has already set, so nothing is drawn outside the
    // dirty region.
    p.setClipRegion(region, Qt::IntersectClip);
    const QColor back = toQColor(background_.color);
    for (const QRect& r : region) p.fillRect(r, back);
    if (!background_.loaded) return;
    if (background_.picture) {
        if (const QImage* image = images.get(*background_.picture)) {
            for (const QRect& r : region) {
                // The background picture is drawn at its own size from the origin, and each dirty
                // rectangle is cropped to it; areas beyond the picture keep the back colour.
                const QRect part = r & image->rect();
                if (!part.isEmpty()) p.drawImage(part.topLeft(), *image, part);
            }
        }
    }
    // Items are drawn in collection order, so labels land above images and later controls land
    // above earlier ones.
    for (const DrawnItem& d : items_) {
        if (d.rect.isEmpty() || !region.intersects(d.rect)) continue;
        if (!d.isLabel) {
            // Image items always carry a picture, as collect() ensures. A picture that does not
            // decode is skipped, leaving whatever lies beneath it.
            const QImage* image = images.get(*d.picture);
            if (!image) continue;
            if (d.stretch)
                p.drawImage(d.rect, *image);
            else
                p.drawImage(d.rect.topLeft(), *image);
            continue;
        }
        if (!d.label.Transparent) p.fillRect(d.rect, toQColor(d.label.BackColor));
        if (!d.label.Caption.empty()) p.drawImage(d.rect.topLeft(), text(d, pixelRatio));
    }
}

// A label breaks its words at word boundaries within its width and cuts off
// what does not fit below.
const QImage& Scene::text(const DrawnItem& d, qreal pixelRatio) {
    // The first request for a control creates an empty entry, and its null image makes the
    // comparison fail.
    LaidOutText& t = texts_[d.control];
    const LabelProps& l = d.label;
    // Only what changes the laid-out words is compared. Position and back colour are left out
    // because the image is transparent and is placed at d.rect's corner when drawn.
    const bool same = !t.image.isNull() && t.pixelRatio == pixelRatio &&
                      t.label.Caption == l.Caption && t.label.font == l.font &&
                      t.label.ForeColor == l.ForeColor && t.label.Alignment == l.Alignment &&
                      t.label.Width == l.Width && t.label.Height == l.Height;
    if (same) return t.image;
    t.label = l;
    t.pixelRatio = pixelRatio;
    // The image is sized in device pixels: a 100×20 label at ratio 2 becomes 200×40. Setting the
    // ratio lets the painter keep working in logical pixels.
    QImage image(d.rect.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    {
        QPainter words(&image);
        // Alignment 1 is right, 2 is centred, and any other value is left.
        const int align = l.Alignment == 1   ? Qt::AlignRight
                          : l.Alignment == 2 ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
        words.setFont(toQFont(l.font));
        words.setPen(toQColor(l.ForeColor));
        words.drawText(QRect(QPoint(0, 0), d.rect.size()), align | Qt::AlignTop | Qt::TextWordWrap,
                       toQString(l.Caption));
    }
    t.image = std::move(image);
    return t.image;
}

}  // namespace platform::desktop
