// Pictures: told by content, cached by path, missing ones keep what is shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/gamefolder.h"
#include "platform/headless/headless.h"
#include "support/tempdir.h"

using namespace platform;

namespace {

std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string le16(uint16_t v) {
    return {char(v), char(v >> 8)};
}
std::string le32(uint32_t v) {
    return le16(uint16_t(v)) + le16(uint16_t(v >> 16));
}

std::string pngHeader(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string(5, '\0');
}
// The height as stored: negative for a picture stored top down.
std::string bmpHeader(int32_t w, int32_t h) {
    return "BM" + std::string(16, '\0') + le32(uint32_t(w)) + le32(uint32_t(h)) + "xx";
}
std::string gifHeader(int w, int h) {
    return "GIF89a" + le16(w) + le16(h) + "xx";
}
std::string jpegHeader(int w, int h) {
    // SOI, an APP0 segment to skip, then a baseline frame header.
    return std::string("\xFF\xD8\xFF\xE0\x00\x04xx\xFF\xC0\x00\x0B\x08", 13) + char(h >> 8) +
           char(h) + char(w >> 8) + char(w) + "\x01\x01\x11\x00";
}

TEST(PictureTest, FormatAndSizeComeFromTheContent) {
    struct Case {
        std::string bytes;
        PictureFormat format;
        int w, h;
    } cases[] = {{pngHeader(32, 32), PictureFormat::Png, 32, 32},
                 {bmpHeader(633, -439), PictureFormat::Bmp, 633, 439},
                 {bmpHeader(633, 439), PictureFormat::Bmp, 633, 439},
                 {gifHeader(16, 8), PictureFormat::Gif, 16, 8},
                 {jpegHeader(632, 433), PictureFormat::Jpeg, 632, 433},
                 {"plain text", PictureFormat::Unknown, 0, 0},
                 // Sides of 1 to 16384 pixels; a header saying otherwise is no picture.
                 {pngHeader(16384, 1), PictureFormat::Png, 16384, 1},
                 {pngHeader(0, 5), PictureFormat::Unknown, 0, 0},
                 {pngHeader(16385, 5), PictureFormat::Unknown, 0, 0},
                 {pngHeader(0x7fffffff, 0x7fffffff), PictureFormat::Unknown, 0, 0},
                 {pngHeader(0x80000000, 8), PictureFormat::Unknown, 0, 0},
                 {bmpHeader(8, INT32_MIN), PictureFormat::Unknown, 0, 0},
                 {bmpHeader(-8, 8), PictureFormat::Unknown, 0, 0},
                 {bmpHeader(1, -16384), PictureFormat::Bmp, 1, 16384},
                 {bmpHeader(1, -16385), PictureFormat::Unknown, 0, 0},
                 {gifHeader(0, 8), PictureFormat::Unknown, 0, 0},
                 {jpegHeader(632, 0), PictureFormat::Unknown, 0, 0},
                 {jpegHeader(65535, 433), PictureFormat::Unknown, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Picture p = sniffPicture(c.bytes);
        EXPECT_EQ(p.format, c.format);
        EXPECT_EQ(p.width, c.w);
        EXPECT_EQ(p.height, c.h);
    }
}

class Viewer final : public Form {
public:
    explicit Viewer(App& app) : Form(app, "Viewer") {}
    Image Sprite{*this};

private:
    void design() override {}
};

TEST(PictureTest, AMissingPictureKeepsTheCurrentOneAndIsLoggedOnce) {
    testing_support::TempDir dir;
    dir.write("char/rat.spr", pngHeader(32, 32));
    headless::Headless h{dir.path()};
    auto& v = h.form<Viewer>();
    h.app().dispatch([&] { v.show(); });

    v.Sprite.loadPicture("\\char\\RAT.spr");
    ASSERT_TRUE(v.Sprite.Picture());
    EXPECT_EQ(v.Sprite.Width, 480);  // an image that does not stretch takes its picture's size
    auto first = v.Sprite.Picture();
    v.Sprite.loadPicture("\\char\\rat.spr");
    EXPECT_EQ(v.Sprite.Picture(), first);  // cached: the same decoded picture

    for (int i = 0; i < 3; ++i) v.Sprite.loadPicture("\\char\\ghost.spr");
    EXPECT_EQ(v.Sprite.Picture(), first);
    EXPECT_EQ(h.app().log().lines(),
              std::vector<std::string>{"missing picture \"\\char\\ghost.spr\""});

    v.Sprite.loadPicture("");
    EXPECT_FALSE(v.Sprite.Picture());
}

// A file is told to be a picture by its first bytes, however long it is; one
// above the size limit for a picture is not a picture, whatever it starts with.
TEST(PictureTest, APictureIsToldByItsStartAndRefusedAboveItsLimit) {
    testing_support::TempDir dir;
    // Sparse files: nothing but the header is written.
    std::filesystem::resize_file(dir.write("pics/big.pic", pngHeader(640, 480)),
                                 kPictureLimit.bytes);
    std::filesystem::resize_file(dir.write("pics/huge.pic", pngHeader(640, 480)),
                                 kPictureLimit.bytes + 1);
    PictureCache cache;
    const PicturePtr big = cache.load(dir.path() / "pics/big.pic", "\\pics\\big.pic");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width, 640);
    EXPECT_FALSE(cache.load(dir.path() / "pics/huge.pic", "\\pics\\huge.pic"));
}

// Setting a picture seen before touches no file: with the sprites' folder
// replaced, every name set before (in its case or another) gives what it gave
// the first time, and nothing new is logged.
TEST(PictureTest, APictureSeenBeforeIsNotLookedUpAgain) {
    testing_support::TempDir dir;
    dir.write("char/rat.spr", pngHeader(32, 32));
    dir.write("char/bat.spr", "not a picture");
    headless::Headless h{dir.path()};
    auto& v = h.form<Viewer>();
    h.app().dispatch([&] { v.show(); });
    const char* const names[] = {"\\char\\rat.spr", "\\CHAR\\Rat.SPR", "\\char\\bat.spr",
                                 "\\char\\ghost.spr"};
    auto set = [&](const char* name) {
        v.Sprite.loadPicture("");
        v.Sprite.loadPicture(name);
        return v.Sprite.Picture();
    };
    std::vector<PicturePtr> first;
    for (const char* name : names) first.push_back(set(name));
    ASSERT_TRUE(first[0]);
    EXPECT_EQ(first[1], first[0]);
    EXPECT_FALSE(first[2]);
    EXPECT_FALSE(first[3]);
    const auto log = h.app().log().lines();
    EXPECT_EQ(log.size(), 2u);

    std::filesystem::remove_all(dir.path() / "char");
    for (const char* name : {"char/bat.spr", "char/ghost.spr"}) dir.write(name, pngHeader(8, 8));
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(set(names[i]), first[i]) << names[i];
    EXPECT_EQ(h.app().log().lines(), log);
}

}  // namespace
