#pragma once
// The level's skins file ("skins.xml", root "Skins", entries "skin") and audio file
// ("audio.xml", root "Audio", entries "audio"), which add level-specific assets to the built-in
// catalogues. Level loading reads them before the entities; the level editor writes them back.
// Type functions of the XML manager.

#include "entities/audio_file_entry.hpp"
#include "entities/catalogue_file_link.hpp"
#include "entities/skin_file_entry.hpp"

#include <string>

struct _xmlNode;
typedef struct _xmlNode xmlNode;

/// Readers and writers of the skins and audio catalogue files.
class CatalogueFiles {
  public:
    CatalogueFiles() = delete;

    /// Installs the skin catalogue's side (an empty link removes it).
    static void setSkinLink(CatalogueFileLink<SkinFileEntry> link);
    /// Installs the sound catalogue's side.
    static void setAudioLink(CatalogueFileLink<AudioFileEntry> link);

    /// Resets the skin catalogue to its built-ins, then adds the skins of the file at `path`.
    /// Returns 1 when the file was read; 0 when it is missing (logged as an aborted sub-load)
    /// or unreadable (built-ins only).
    static int loadSkin(const std::string& path);
    /// The same for the sound catalogue and its audio file.
    static int loadAudio(const std::string& path);

    /// Writes the level's own skins to `path`, atomically; with none, writes no file and
    /// deletes an existing one. Returns 1 on success; 0 when the file could not be written or
    /// deleted (the old file then stays).
    static int saveSkin(const std::string& path);
    /// The same for the level's own sounds.
    static int saveAudio(const std::string& path);

    /// Reads every "skin" element (any case) under `root`: entries that break a rule are
    /// skipped; the loading bar goes from 20 by 10 across the elements.
    static void loadSkinFromNode(xmlNode* root);
    /// Reads every "audio" element (any case) under `root`; the loading bar goes from 30 by 10.
    static void loadAudioFromNode(xmlNode* root);
    /// Adds a "skin" element per level skin under `parent`; 1 when at least one was added.
    static int saveAllSkinsToXML(xmlNode* parent);
    /// Adds an "audio" element per level sound under `parent`; 1 when at least one was added.
    static int saveAllAudioToXML(xmlNode* parent);
};
