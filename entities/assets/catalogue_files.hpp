#pragma once
// The level's skins file ("skins.xml", root "Skins") and audio file ("audio.xml", root
// "Audio"), which add level-specific entries to the built-in skin and sound catalogues. Level
// loading reads them before the entities; the level editor writes them back. The entries
// themselves are read and written by the catalogues. Type functions of the XML manager.

#include "shell/files/xml_tools.hpp"

#include <string>

/// Readers and writers of the skins and audio catalogue files.
class CatalogueFiles {
  public:
    CatalogueFiles() = delete;

    /// Resets the skin catalogue to its built-ins and refreshes its lists, then adds the skins
    /// of the file at `path`. Returns 1 when the file was read; 0 when it is missing (logged as
    /// an aborted sub-load), unreadable or holds more than file_limits::kMaxCatalogueEntries
    /// entries (reported; built-ins only).
    static int loadSkin(const std::string& path);
    /// The same for the sound catalogue and its audio file.
    static int loadAudio(const std::string& path);
    /// `loadSkin` and `loadAudio` with the file already read (by `readCatalogue`): a level reads
    /// its files before it lets the running level go.
    static int loadSkin(const std::string& path, XmlFile file);
    static int loadAudio(const std::string& path, XmlFile file);
    /// Reads a catalogue file within file_limits::kMaxCatalogueEntries entries.
    static XmlFile readCatalogue(const std::string& path);

    /// Writes the level's own skins to `path`, atomically; with none, writes no file and
    /// deletes an existing one. Returns 1 on success; 0 when the file could not be written or
    /// deleted (the old file then stays).
    static int saveSkin(const std::string& path);
    /// The same for the level's own sounds.
    static int saveAudio(const std::string& path);
};
