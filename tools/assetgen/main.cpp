// assetgen: draws every built-in image and synthesises every built-in sound of the game.
//
//   assetgen --embedded DIR --sources DIR --game DIR
//       writes the embedded files under DIR/data/img and DIR/data/snd, the assembler and C++
//       sources that link them into the program, and the tile set and GUI images into the
//       program folder.
//   assetgen --sheet FILE [--only NAME,NAME...] [--zoom N]
//       writes a labelled contact sheet of every image (or of those whose name starts with one
//       of the given prefixes), optionally enlarged N times, for review.

#include "generator.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    assetgen::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", arg.c_str());
                return false;
            }
            target = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--embedded") ok = value(options.embeddedDir);
        else if (arg == "--sources") ok = value(options.sourcesDir);
        else if (arg == "--game") ok = value(options.gameDir);
        else if (arg == "--sheet") ok = value(options.sheetFile);
        else if (arg == "--only") ok = value(options.only);
        else if (arg == "--zoom") {
            std::string z;
            ok = value(z);
            if (ok) options.zoom = std::atof(z.c_str());
        }
        else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", arg.c_str());
            ok = false;
        }
        if (!ok) return 2;
    }
    return assetgen::run(options);
}
