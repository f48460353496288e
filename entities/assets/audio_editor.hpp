#pragma once
// TAudioEditor: the sound catalogue. Every sound the game plays is found here by name: the
// built-in sounds, registered once at start-up from the embedded sound files, and the sounds of
// the current level, read from the level's audio file and written back to it. Built-ins stand
// first, so a level sound that bears a built-in's name is never found by name.
//
// The same singleton will drive the audio panel of the level editor; until that panel exists
// `Init` takes no widgets, so the list refill and `updateWidgets` have nothing to fill.

#include "entities/assets/list_manager.hpp"
#include "shell/core/singleton.hpp"

#include <memory>
#include <string>
#include <string_view>

struct _xmlNode;
typedef struct _xmlNode xmlNode;

namespace platform {
class Sound;
}

class TAudio;

/// The sound catalogue singleton. Each entry's object is a `TAudio` whose `doNotSave` equals
/// the entry's internal flag. `Create` and `GetInstance` (made on first use, kept for the run)
/// come from the singleton base; the type functions work on that instance.
class TAudioEditor : public TListManager, public TSingleton<TAudioEditor> {
  public:
    /// Start-up set-up, once, after the level editor's window exists: logs "Attempting Audio
    /// Editor  Initialization", hides the panel "audioPanel" when it exists and logs the success
    /// line (advancing the loading bar).
    static void Init();

    /// Decodes the sound at `URL` ("incbin::" + embedded name, or a path relative to the
    /// current level folder, see `catalogueUrlPath`) with load `flags` (1 loops, 2 hardware
    /// hint) and appends a sound `name` with internal flag `doNotSave`. Logs ">> Loading <name>
    /// Audio". 1 when the sound decoded (even if an empty name kept it out of the list), 0 when
    /// the path is refused or missing or the data does not decode.
    static int loadAudio(const std::string& name, const std::string& URL, int flags, int doNotSave);
    /// The sound of the first entry named `name` ignoring case, or null.
    static std::shared_ptr<TAudio> FindAudioFromName(std::string_view name);
    /// The decoded sound of that entry, or null.
    static std::shared_ptr<const platform::Sound> FindSoundFromName(std::string_view name);

    /// Reads every "audio" element (any case) under the root of an audio file, in order: sets
    /// the loading bar to 30 and advances it by 10 / (element children) after each element
    /// child. Attributes "name" and "sound" (required, not empty) and "flags" (missing reads as
    /// 0). A broken entry is skipped silently. Ends with `renewAudioComboBox`.
    static void loadAudioFromNode(xmlNode* root);
    /// Adds one "audio" element under `parent` for every level sound (`doNotSave` 0) that has a
    /// decoded sound, in catalogue order: "name", "sound" (the URL), "flags" when not 0. 1 when
    /// any was added.
    static int SaveAllToXML(xmlNode* parent);

    /// Refills the audio panel's list, selecting `nameToSelect` (nothing before the panel's list
    /// is known).
    static void renewAudioList(std::string_view nameToSelect);
    /// `renewAudioList` with the list's current text.
    static void renewAudioComboBox();
    /// A level sound sharing `audio`'s name, decoded sound, URL and flags, with an empty
    /// `fullPath` and `doNotSave` 0.
    static std::shared_ptr<TAudio> copyAudio(const TAudio& audio);

    /// Shows a sound in the audio panel; nothing while the panel's list is not known.
    void updateWidgets(void* object) override;

  private:
    friend class TSingleton<TAudioEditor>;
    TAudioEditor();

    CEGUI::Combobox* cmboxAudio = nullptr; ///< the audio panel's list, once taken
};
