// The image header readers (BMP, GIF, JPEG, PNG, TGA): each input is read by every reader, by
// its name's extension, so the fuzzer reaches each format's fields and the JPEG segment walk.
#include "fuzz_environment.hpp"
#include "shell/files/image_info.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    for (const char* name : {"maps/Level/image.bmp", "maps/Level/image.gif", "maps/Level/image.jpg",
                             "maps/Level/image.png", "maps/Level/image.tga"}) {
        const std::string path = fuzz::writeInput(name, data, size);
        const std::optional<ImageInfo> info = getImageInfo(path, "");
        // What a reader returns is a size and a colour count that callers can use as they are.
        if (info && (info->width < 0 || info->height < 0 || info->colors <= 0)) std::abort();
    }
    return 0;
}
