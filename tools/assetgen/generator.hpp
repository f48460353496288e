#pragma once
// The generator's top level: which files to write, and writing them.

#include <string>

namespace assetgen {

/// Command-line choices; an empty folder or file name skips that output.
struct Options {
    std::string embeddedDir;  ///< root of the embedded files (data/img, data/snd below it)
    std::string sourcesDir;   ///< folder of the generated .S and .cpp files
    std::string gameDir;      ///< program folder (maps/, data/imagesets/)
    std::string sheetFile;    ///< contact sheet PNG
    std::string only;         ///< comma-separated name prefixes for the contact sheet
    double zoom = 1.0;        ///< extra enlargement of the contact sheet
};

/// Writes every requested output; returns the process exit code (0 on success).
int run(const Options& options);

} // namespace assetgen
