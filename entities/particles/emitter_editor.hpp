#pragma once
// TEmitterEditor: the catalogue of emitter presets (a named list of TEmitterSettings). It holds
// the built-in presets, registered at start-up, and the presets of the current level, read from
// and written to the "emitter" entries of the level's particles file. The rest of the game
// finds presets by name here. The same singleton drives the emitter half of "particlePanel";
// the particle editor's `changeSettings` applies the changes made there.

#include "entities/assets/list_manager.hpp"
#include "shell/core/singleton.hpp"

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

class TEmitterSettings;

namespace CEGUI {
class EventArgs;
}

/// The emitter preset catalogue. Entry objects are `TEmitterSettings`; an entry's internal flag
/// equals its preset's `doNotSave`. Type functions work on the singleton.
class TEmitterEditor : public TListManager, public TSingleton<TEmitterEditor> {
  public:
    /// The singleton, created on first use (as `Create` and `GetInstance` of the singleton
    /// base); it lives for the whole run.
    static TEmitterEditor& getInstance();
    /// Start-up initialisation, after the particle editor's: writes the initialisation log
    /// lines. The panel waits for `buildPanel`. Called once.
    static void Init();
    /// From the level editor's `buildPanels`, after the particle editor's: when "particlePanel"
    /// exists, hides it, binds its emitter half and fills its lists.
    static void buildPanel();

    /// The catalogue preset named `name` (any case; the first one, so a built-in wins), or a new
    /// default preset (not added) when there is none. Never null.
    static std::shared_ptr<TEmitterSettings> FindEmitterSettingsFromName(std::string_view name);
    /// Renames `preset` and its entry to `name`. An empty name is refused (0; the preset keeps
    /// its name), as is a preset the catalogue does not hold; 1 otherwise.
    static int renameEmitterSettings(TEmitterSettings& preset, const std::string& name);
    /// Refills the panel's preset list selecting `name`; nothing before the panel is bound.
    static void renewEmittersList(std::string_view name);

    /// Reads one "emitter" element into a new level preset (from the default preset) and adds
    /// it. An element without a "Name" or with an empty one is skipped without a message.
    static void LoadEmitter(const xmlNode* element);
    /// Adds an "emitter" child to `parent` for every level preset (`doNotSave` 0), in catalogue
    /// order. 1 when at least one was written, else 0.
    static int SaveAllToXML(xmlNode* parent);

    /// Handler of "ListSelectionAccepted" of "cmboxEmitterName": shows the selected preset.
    static bool emitterSelectionChange(const CEGUI::EventArgs& args);
    /// "btnEmitterAdd": adds a saveable copy of the preset named in "cmboxEmitterName" (a new
    /// default preset when there is none) under "_" + that name ("Default" for an empty one)
    /// and refills the list selecting it. 1 when added.
    static int addEmitterSettings(const CEGUI::EventArgs& args);
    /// "btnEmitterRemove": removes the level preset named in "cmboxEmitterName" (built-ins and
    /// an empty name are refused: 0) and refills the list showing its first entry; an emptied
    /// catalogue shows "Default" and a new default preset. 1 when an entry was removed.
    static int removeEmitterSettings(const CEGUI::EventArgs& args);
    /// Enables or disables "editboxEmitterName" and "btnEmitterRemove".
    static void enableEmitterWidgets(bool on);

    /// Shows an emitter preset of this catalogue in the emitter half (every widget filled with
    /// the handlers muted) and restarts a running preview with it; nothing before the panel is
    /// bound or for an object the catalogue does not hold.
    void updateWidgets(void* object) override;

  private:
    friend class TSingleton<TEmitterEditor>;
    TEmitterEditor() = default;

    bool m_panelBound = false;
};
