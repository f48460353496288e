#pragma once
// A level folder's settings file ("settings.xml"): root "Settings" with up to thirteen integer
// elements, each written only when it differs from its default. Type functions of the XML
// manager.

#include "entities/level_parameters.hpp"

#include <string>

/// Reader and writer of level settings files.
class LevelSettingsFile {
  public:
    LevelSettingsFile() = delete;

    /// Reads the settings at `path` (defaults for a missing or unreadable file, and for every
    /// element it lacks; names in any case, values by the integer rule) and returns them as the
    /// menu shows them (codes clamped to the combo boxes' items, switches 0 or 1, one time
    /// mode). With `flag` 0 they also become the menu's parameters, read from `path`
    /// (`menuLevelParametersSource`). Compare results value by
    /// value (`LevelParameters::operator==`).
    static LevelParameters loadSettings(const std::string& path, int flag);

    /// Writes the menu's parameters to `path`: only the values that differ from their defaults;
    /// with none, no file is written and an existing one is deleted. Atomic. Returns 1 on
    /// success; 0 when the file could not be written or deleted (the old one then stays).
    static int saveSettings(const std::string& path);

    /// `saveSettings` for explicit parameters.
    static int saveSettings(const std::string& path, const LevelParameters& parameters);
};
