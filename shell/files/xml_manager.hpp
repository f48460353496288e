#pragma once
// TXMLManager: the readers and writers of the game's XML files, as type functions.

#include "shell/core/xml_document.hpp"

#include <string>

/// Holder of the game's XML readers and writers; never instantiated.
class TXMLManager {
  public:
    TXMLManager() = delete;

    /// Parses the file at path and returns the document when it has a root element, whatever
    /// its name. Otherwise logs the localised "assertLoading" (unparsable) or "assertNoRootXML"
    /// (no root) + "\n" + path as an error and returns no document. A file larger than
    /// file_limits::kMaxXmlFileBytes or holding a text past file_limits::kMaxTextBytes is
    /// refused: a warning naming the limit, the "assertLoading" error, no document, and
    /// `refused` (when given) set to true.
    static XmlDocument getdoc(const std::string& path, bool* refused = nullptr);

    /// Applies the configuration file at path and opens the window through the installed
    /// ConfigurationHost: writes the default file first when path is not a file; reads
    /// "resolution", "performance", "audio" and "various" (element names in any letter case);
    /// a file that cannot be read is treated as having no attributes. Sets the option
    /// globals, virtualWidth/virtualHeight, vsyncFlag, the inset camera size, the current
    /// locale, the audio driver, master volume and music flag. When no screen mode can be
    /// opened at all it shows the localised "resolutionFail" in a serious message box and ends
    /// the process with exit code kResolutionFailExitCode. Returns 1.
    static int loadConfiguration(const std::string& path);

    /// Writes the current configuration into the file at path, keeping every other element
    /// and attribute as it is: "resolution" from the configuration panel (only while its
    /// resolution list exists), "performance" and "various" from the option globals and the
    /// current locale, "audio" from the sound system. A missing or unreadable file is first
    /// replaced by the default file. Returns 0, or -1 when the file could not be written (the
    /// old file then stays and the failure is logged as an error).
    static int saveConfiguration(const std::string& path);

    /// Fills the input tables from the players' control elements of the file at path: first the
    /// built-in defaults (applyDefaultControls), then every attribute present, not empty and in
    /// range of each "pN_control" element (names in any letter case; "swapM" only from player
    /// 1's). Out-of-range key codes, controller kinds, axis codes and button numbers are logged
    /// as warnings and the default kept. A missing file is first created with the defaults; an
    /// unreadable one leaves the built-in defaults. Returns 1.
    static int loadControl(const std::string& path);

    /// Writes the fifteen attributes of every player (and "swapM" on player 1's element) into
    /// the file at path, keeping everything else in it; a player element missing from the file
    /// is added. A missing or unreadable file is first replaced by the default file. Returns 0,
    /// or -1 when the file could not be written (the old file then stays, the failure logged).
    static int saveControl(const std::string& path);

    /// Reads a level's particles file: resets the emitter and particle catalogues to their
    /// built-in presets, then adds the "emitter" and "particle" entries of the file (element
    /// names in any case; others ignored). 1 when the file was read; 0 when it does not exist
    /// or cannot be read as XML, or holds more entries than its limit (the built-ins alone stay).
    static int loadParticles(const std::string& path);
    /// `loadParticles` with the file already read (by `readParticles`).
    static int loadParticles(const std::string& path, XmlFile file);
    /// Reads a particles file within file_limits::kMaxCatalogueEntries entries (reported and
    /// refused past it).
    static XmlFile readParticles(const std::string& path);
    /// Writes the level presets of both catalogues to the particles file at path (root
    /// "particles", emitters first), atomically; with no level preset at all no file is left
    /// there. 1, or 0 when the file could not be written (the old one then stays).
    static int saveParticles(const std::string& path);
};

/// Exit code of the process when no window could be opened.
inline constexpr int kResolutionFailExitCode = 1;

/// Writes the default configuration file to path (atomically, replacing any file there):
/// root "Setup" with "resolution", "performance", "audio", "various" and the four players'
/// control elements, indented. Returns false, after logging the failure, when it could not be
/// written.
bool createDefaultConfiguration(const std::string& path);

/// Reports a failed save of path at level 0, with the localised "assertSaving" text.
void reportSaveFailure(const std::string& path);
