#pragma once
// Pictures, loaded by file name. The format is told by the content, never by
// the name (".pic" and ".spr" are names): PNG, BMP, GIF and JPEG. Decoded
// pictures are cached by path, and so is a file that is not a picture, so a
// handler that sets a picture every tick reads no file after the first time.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace platform {

enum class PictureFormat { Unknown, Png, Bmp, Gif, Jpeg };

struct Picture {
    std::filesystem::path path;  // the file it came from
    std::string name;            // the name it was asked for (game path or resource name)
    PictureFormat format = PictureFormat::Unknown;
    int width = 0, height = 0;  // pixels
};
using PicturePtr = std::shared_ptr<const Picture>;

// Format and size read from the first bytes of a picture file; format Unknown
// when the bytes are not a picture this game reads.
Picture sniffPicture(std::string_view bytes);

class PictureCache {
public:
    // The picture at `path`, or nullptr when it cannot be read as a picture;
    // either answer is remembered.
    PicturePtr load(const std::filesystem::path& path, const std::string& name);
    size_t size() const { return cache_.size(); }

private:
    std::map<std::filesystem::path, PicturePtr> cache_;
};

}  // namespace platform
