#include "platform/desktop/imagecache.h"

#include <QImageReader>
#include <QString>

namespace platform::desktop {

const QImage* ImageCache::get(const Picture& picture) {
    auto it = images_.find(picture.path);
    if (it == images_.end()) {
        QImageReader reader(QString::fromStdString(picture.path.string()));
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        if (image.isNull()) {
            log_.line("cannot decode picture \"" + picture.path.string() +
                      "\": " + reader.errorString().toStdString());
        } else {
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        }
        it = images_.emplace(picture.path, std::move(image)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace platform::desktop
