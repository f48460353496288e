#pragma once
// TAudio: one named sound of the sound catalogue.

#include <memory>
#include <string>

namespace platform {
class Sound;
}

/// A sound of the sound catalogue (`TAudioEditor`). The catalogue entry owns it and it owns
/// its decoded sound; sound properties only refer to it, so removing one of them never takes
/// the sound away from the others.
class TAudio {
  public:
    std::string name;                             ///< catalogue name, compared ignoring case
    std::shared_ptr<const platform::Sound> sound; ///< the decoded sound; null when loading failed
    std::string URL; ///< source as written in the audio file: "incbin::" + embedded name, or a path relative
                     ///< to the level folder
    std::string fullPath; ///< the path opened when the audio panel last changed the sound; empty otherwise
    int flags = 0;        ///< load flags: 1 loops, 2 asks for hardware playback, 3 both
    int doNotSave = 0;    ///< 1 for a built-in sound (never written, kept across levels), 0 for a level sound

    /// Returns the sound to its empty state: texts empty, sound released, both integers 0.
    void Remove();
};
