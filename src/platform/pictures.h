#pragma once
// Pictures, loaded by file name. The format is told by the content, never by
// the name (".pic" and ".spr" are names): PNG, BMP, GIF and JPEG. Decoded
// pictures are cached by path, and so is a file that is not a picture, so a
// handler that sets a picture every tick reads no file after the first time.
#include <cstddef>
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

// A picture is at most this many pixels wide and high; a header that gives a
// side of 0 or more than this is not a picture. So a size in twips (15 a
// pixel) always fits an int.
constexpr int kLargestPictureSide = 16384;
// How much of a file is read to tell whether it is a picture and its size.
constexpr size_t kPictureStart = 256 * 1024;

// Format and size read from the first bytes of a picture file; format Unknown
// when the bytes are not a picture this game reads.
Picture sniffPicture(std::string_view bytes);

class PictureCache {
public:
    // The picture at `path`, or nullptr when it cannot be read as a picture
    // (its first bytes are no picture, or it is above kPictureLimit); either
    // answer is remembered. Only the file's first kPictureStart bytes are read.
    PicturePtr load(const std::filesystem::path& path, const std::string& name);
    size_t size() const { return cache_.size(); }

private:
    std::map<std::filesystem::path, PicturePtr> cache_;
};

}  // namespace platform
