#pragma once
// What the skin properties need of the skin catalogue. The catalogue installs it when it
// starts; until then no name resolves and the properties work by name alone.

#include <functional>
#include <memory>
#include <string>

class TSkin;

/// The skin catalogue as the skin properties see it.
struct SkinCatalogueLink {
    /// The skin of the first entry with that name (any case), or null.
    std::function<std::shared_ptr<TSkin>(const std::string& name)> find;
    /// The skin's own name.
    std::function<std::string(const TSkin& skin)> nameOf;
    /// The skin's frame count (0 without frames).
    std::function<int(const TSkin& skin)> frameCount;
    /// True for a built-in skin (`doNotSave`).
    std::function<bool(const TSkin& skin)> isBuiltIn;
    /// Clears a level skin (name, image and sizes emptied).
    std::function<void(TSkin& skin)> clear;
};

/// Installs the link (an empty one removes it).
void setSkinCatalogueLink(SkinCatalogueLink link);
/// The installed link.
const SkinCatalogueLink& skinCatalogueLink();
