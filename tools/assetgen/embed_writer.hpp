#pragma once
// Writes the sources that link the embedded files into the program: an assembler file that
// pulls each file in with .incbin, and the registration function that names them.

#include <string>

namespace assetgen {

/// Path of an embedded image below the embedded root: root/data/img/stem.png.
std::string embeddedImagePath(const std::string& root, const std::string& stem);
/// Path of an embedded sound below the embedded root: root/data/snd/stem.ogg.
std::string embeddedSoundPath(const std::string& root, const std::string& stem);

/// Writes sourcesDir/embedded_assets.S and sourcesDir/embedded_assets.cpp for every embedded
/// registration, in order; the .S refers to the files by absolute path. Returns false on a
/// write failure.
bool writeEmbedSources(const std::string& embeddedRoot, const std::string& sourcesDir);

} // namespace assetgen
