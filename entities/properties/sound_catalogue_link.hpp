#pragma once
// What the sound properties need of the sound catalogue. The catalogue installs it when it
// starts; until then no name resolves and the properties work by name alone (and stay silent).

#include <functional>
#include <memory>
#include <string>

class TAudio;
namespace platform {
class Sound;
}

/// The sound catalogue as the sound properties see it.
struct SoundCatalogueLink {
    /// The sound of the first entry with that name (any case), or null.
    std::function<std::shared_ptr<TAudio>(const std::string& name)> find;
    /// The entry's own name.
    std::function<std::string(const TAudio& audio)> nameOf;
    /// The loaded sound of the entry (null when it holds none).
    std::function<std::shared_ptr<const platform::Sound>(const TAudio& audio)> soundOf;
    /// True for a built-in sound (`doNotSave`).
    std::function<bool(const TAudio& audio)> isBuiltIn;
    /// Clears a level sound (its name, sound and settings emptied).
    std::function<void(TAudio& audio)> clear;
};

/// Installs the link (an empty one removes it).
void setSoundCatalogueLink(SoundCatalogueLink link);
/// The installed link.
const SoundCatalogueLink& soundCatalogueLink();
