#include "platform/desktop/imagecache.h"

#include <QFile>
#include <QImageReader>
#include <QString>

#include "platform/gamefolder.h"

namespace platform::desktop {

const QImage* ImageCache::get(const Picture& picture) {
    auto it = images_.find(picture.path);
    if (it == images_.end()) {
        // Only a file whose first bytes showed a picture of a sane size comes
        // here; one that has grown past the limit since is not decoded.
        QFile file(QString::fromStdString(picture.path.string()));
        QImage image;
        std::string why;
        if (!file.open(QIODevice::ReadOnly)) {
            why = file.errorString().toStdString();
        } else if (uint64_t(file.size()) > kPictureLimit.bytes) {
            why = "it " + largerThan(kPictureLimit);
        } else {
            QImageReader reader(&file);
            reader.setDecideFormatFromContent(true);
            image = reader.read();
            if (image.isNull()) why = reader.errorString().toStdString();
        }
        if (image.isNull())
            log_.line("cannot decode picture \"" + picture.path.string() + "\": " + why);
        else
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        it = images_.emplace(picture.path, std::move(image)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace platform::desktop
