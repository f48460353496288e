// kelvoran-thumbnail: turns a screenshot of the game (an F11 "kelvoranNNN.png") into a level
// thumbnail, the picture the level panel shows beside the level list. The picture is cut to the
// preview's 4:3 shape around its centre, scaled down to the preview's size and written as PNG.
//
//   kelvoran-thumbnail <screenshot.png> <thumbnail.png> [width height]
//
// The default size, 160 x 120, is the size of the preview window "imgPreviewLevelSelection" in
// data/layouts/levelSelection.layout and of the default thumbnail.

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kDefaultWidth = 160;
constexpr int kDefaultHeight = 120;
constexpr int kMaxSide = 4096;

struct Bitmap {
    FIBITMAP* bits = nullptr;
    explicit Bitmap(FIBITMAP* b) : bits(b) {}
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap() {
        if (bits) FreeImage_Unload(bits);
    }
};

bool readSide(const char* text, int& side) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > kMaxSide) return false;
    side = static_cast<int>(value);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: kelvoran-thumbnail <screenshot.png> <thumbnail.png> [width height]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return usage();
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    if (argc == 5 && (!readSide(argv[3], width) || !readSide(argv[4], height))) return usage();

    FreeImage_Initialise(FALSE);
    int result = 1;
    {
        Bitmap source(FreeImage_Load(FIF_PNG, argv[1], PNG_DEFAULT));
        if (!source.bits) {
            std::fprintf(stderr, "kelvoran-thumbnail: %s cannot be read as PNG\n", argv[1]);
        } else {
            Bitmap rgb(FreeImage_ConvertTo24Bits(source.bits));
            const int sw = static_cast<int>(FreeImage_GetWidth(source.bits));
            const int sh = static_cast<int>(FreeImage_GetHeight(source.bits));
            // The largest part of the picture with the thumbnail's shape, around its centre.
            int cw = sw;
            int ch = static_cast<int>(static_cast<long long>(sw) * height / width);
            if (ch > sh) {
                ch = sh;
                cw = static_cast<int>(static_cast<long long>(sh) * width / height);
            }
            cw = cw < 1 ? 1 : cw;
            ch = ch < 1 ? 1 : ch;
            const int left = (sw - cw) / 2;
            const int top = (sh - ch) / 2;
            Bitmap cut(rgb.bits ? FreeImage_Copy(rgb.bits, left, top, left + cw, top + ch) : nullptr);
            Bitmap scaled(cut.bits ? FreeImage_Rescale(cut.bits, width, height, FILTER_CATMULLROM) : nullptr);
            if (!scaled.bits)
                std::fprintf(stderr, "kelvoran-thumbnail: %s cannot be scaled\n", argv[1]);
            else if (!FreeImage_Save(FIF_PNG, scaled.bits, argv[2], PNG_Z_BEST_COMPRESSION))
                std::fprintf(stderr, "kelvoran-thumbnail: %s cannot be written\n", argv[2]);
            else
                result = 0;
        }
    }
    FreeImage_DeInitialise();
    return result;
}
