#pragma once
// TAudioEditor: the sound catalogue. Every sound the game plays is found here by name: the
// built-in sounds, registered once at start-up from the embedded sound files, and the sounds of
// the current level, read from the level's audio file and written back to it. Built-ins stand
// first, so a level sound that bears a built-in's name is never found by name.
//
// The same singleton drives the audio panel "audioPanel" of the level editor, where a level
// sound is chosen, duplicated, changed or removed; the panel side lives in
// audio_editor_panel.cpp. Without the panel's windows the list refill and `updateWidgets` have
// nothing to fill.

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
namespace CEGUI {
class EventArgs;
}

class TAudio;

/// The sound catalogue singleton. Each entry's object is a `TAudio` whose `doNotSave` equals
/// the entry's internal flag. `Create` and `GetInstance` (made on first use, kept for the run)
/// come from the singleton base; the type functions work on that instance.
class TAudioEditor : public TListManager, public TSingleton<TAudioEditor> {
  public:
    /// Start-up, once, after the skin editor's: logs "Attempting Audio Editor  Initialization"
    /// and the success line (advancing the loading bar). The panel waits for `buildPanel`.
    static void Init();
    /// From the level editor's `buildPanels`, once its window exists: hides "audioPanel", takes
    /// the list "cmboxAudio", binds the panel's events and disables the editing widgets.
    /// Windows that do not exist are skipped.
    static void buildPanel();
    /// Enables (`on` not 0) or disables the audio panel's editing widgets; the list and the add
    /// button stay usable.
    static void enableAudioInterface(int on);

    /// "ListSelectionAccepted" of "cmboxAudio": shows the selected sound, or disables the
    /// editing widgets when the selected item no longer matches a catalogue entry (by item id
    /// and object).
    static bool showAudioProperties(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnChangeAudio": decodes the sound of the panel's URL (wav or ogg, inside
    /// the program folder) with the panel's flags (1 loop, 2 hardware), and on success renames
    /// and refills the selected level sound and rebuilds the entities playing it. Built-in
    /// sounds, an empty name, a wrong extension, a missing or refused path and a sound that
    /// does not decode change nothing, silently. True when the sound changed.
    static bool valideAudioProperties(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnBrowseAudio": opens the file requester in the level folder for sounds,
    /// the chosen path going to "editBoxAudioURL".
    static bool browseAudioFiles(const CEGUI::EventArgs& args);
    /// Renames the selected level sound and its entry to the file-safe form of the sender's
    /// text and refills the list. True when renamed; built-ins and empty names are refused.
    static bool valideAudioName(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnAudioAdd": adds a level copy of the sound named by the list's text under
    /// "_" + that text and selects it. True when added.
    static bool addAudio(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnAudioRemove": removes the level sound named by the list's text and
    /// selects the first entry; refuses (false) an empty text, a built-in or an unknown name.
    static bool removeAudio(const CEGUI::EventArgs& args);
    /// "RollupToggled" of "audioPanel": the list is clipped by the panel while it is rolled up.
    static bool rollUpAudioPane(const CEGUI::EventArgs& args);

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

    /// Shows a sound (an object of this catalogue, or null to clear) in the audio panel, with
    /// the panel's handlers muted; nothing while the panel's list is not known.
    void updateWidgets(void* object) override;

  private:
    friend class TSingleton<TAudioEditor>;
    TAudioEditor();

    CEGUI::Combobox* cmboxAudio = nullptr; ///< the audio panel's list, once taken
    bool fillingWidgets = false;           ///< the panel fills its widgets: handlers do nothing
};
