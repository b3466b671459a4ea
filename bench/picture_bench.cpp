// What setting a picture already seen costs, its name spelled as the file is
// and in another case, in a sprite folder of 10 to 1000 files: the game path's
// file is remembered, so the cost does not grow with the folder. For contrast,
// a room file, which is looked up afresh every time.
#include <benchmark/benchmark.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/headless/headless.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A game folder with `files` sprites in char/ and as many rooms in levels/,
// removed afterwards.
class BenchFolder {
public:
    explicit BenchFolder(int files) {
        root_ =
            fs::temp_directory_path() / ("korvath-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "char");
        fs::create_directories(root_ / "levels");
        const std::string png =
            std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x20", 24) +
            std::string(5, '\0');
        for (int i = 0; i < files; ++i) {
            std::ofstream(root_ / "char" / name(i, ".spr"), std::ios::binary) << png;
            std::ofstream(root_ / "levels" / name(i, ".dat"), std::ios::binary) << "town\n";
        }
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

    static std::string name(int i, const char* extension) {
        return "thing" + std::to_string(i) + extension;
    }

private:
    fs::path root_;
};

class Viewer final : public Form {
public:
    explicit Viewer(App& app) : Form(app, "Viewer") {}
    Image Sprite{*this};

private:
    void design() override {}
};

// The last file written, so a scan of the folder would have far to go.
std::string gamePath(const char* folder, const char* extension, int files, bool sameCase) {
    std::string path = std::string("\\") + folder + "\\" + BenchFolder::name(files - 1, extension);
    if (!sameCase)
        for (char& c : path) c = char(std::toupper(static_cast<unsigned char>(c)));
    return path;
}

void BM_SetAPictureSeenBefore(benchmark::State& state) {
    const int files = int(state.range(0));
    BenchFolder folder(files);
    headless::Headless h{folder.root()};
    auto& v = h.form<Viewer>();
    h.app().dispatch([&] { v.show(); });
    const std::string path = gamePath("char", ".spr", files, state.range(1) != 0);
    v.Sprite.loadPicture(path);
    if (!v.Sprite.Picture()) state.SkipWithError("the sprite was not found");
    for (auto _ : state) v.Sprite.loadPicture(path);
}
BENCHMARK(BM_SetAPictureSeenBefore)
    ->ArgNames({"files", "sameCase"})
    ->ArgsProduct({{10, 200, 1000}, {1, 0}});

void BM_FindARoomFile(benchmark::State& state) {
    const int files = int(state.range(0));
    BenchFolder folder(files);
    GameFolder game(folder.root());
    const std::string path = gamePath("levels", ".dat", files, state.range(1) != 0);
    if (!game.find(path)) state.SkipWithError("the room was not found");
    for (auto _ : state) benchmark::DoNotOptimize(game.find(path));
}
BENCHMARK(BM_FindARoomFile)
    ->ArgNames({"files", "sameCase"})
    ->ArgsProduct({{10, 200, 1000}, {1, 0}});

}  // namespace
