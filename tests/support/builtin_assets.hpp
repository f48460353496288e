#pragma once
// The game's built-in files and default skins, made once per test or benchmark program, as the
// title level has them.

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "platform/embedded_files.hpp"

/// Registers the built-in files and makes the default skins, the first time only.
inline void prepareBuiltinAssets() {
    static const bool prepared = [] {
        platform::registerBuiltinFiles();
        catalogueLevelName() = "Kelvoran";
        createDefaultSkins();
        return true;
    }();
    (void)prepared;
}
