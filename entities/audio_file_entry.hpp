#pragma once
// One level sound as the audio file ("audio.xml") stores it.

#include <string>

/// A sound entry: an empty element "audio" with these attributes.
struct AudioFileEntry {
    std::string name;  ///< "name", required
    std::string sound; ///< "sound": the sound file, relative to the level folder, required
    int flags = 0;     ///< "flags": load flags; written when not 0, missing reads 0

    bool operator==(const AudioFileEntry&) const = default;
};
