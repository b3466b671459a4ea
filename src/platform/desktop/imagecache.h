#pragma once
// Decoded pictures for drawing, one QImage per picture file.
#include <QImage>
#include <filesystem>
#include <map>

#include "platform/log.h"
#include "platform/pictures.h"

namespace platform::desktop {

class ImageCache {
public:
    explicit ImageCache(Log& log) : log_(log) {}

    // The decoded picture, or nullptr when the file does not decode (logged
    // once). The format is told by the content, never by the file name.
    const QImage* get(const Picture& picture);

private:
    Log& log_;
    std::map<std::filesystem::path, QImage> images_;  // a null image: does not decode
};

}  // namespace platform::desktop
