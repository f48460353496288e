#pragma once
// TEmitterEditor: the catalogue of emitter presets (a named list of TEmitterSettings). It holds
// the built-in presets, registered at start-up, and the presets of the current level, read from
// and written to the "emitter" entries of the level's particles file. The rest of the game
// finds presets by name here. The emitter half of "particlePanel" is not bound yet: until it
// is, the list refills and `updateWidgets` have nothing to fill.

#include "entities/assets/list_manager.hpp"
#include "shell/core/singleton.hpp"

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

class TEmitterSettings;

namespace CEGUI {
class Combobox;
}

/// The emitter preset catalogue. Entry objects are `TEmitterSettings`; an entry's internal flag
/// equals its preset's `doNotSave`. Type functions work on the singleton.
class TEmitterEditor : public TListManager, public TSingleton<TEmitterEditor> {
  public:
    /// The combo box listing the presets in the particle panel; null until the panel is bound.
    CEGUI::Combobox* cmboxEmitterName = nullptr;

    /// The singleton, created on first use (as `Create` and `GetInstance` of the singleton
    /// base); it lives for the whole run.
    static TEmitterEditor& getInstance();
    /// Start-up initialisation, after the particle editor's: writes the initialisation log
    /// lines and hides "particlePanel" when it exists. Called once.
    static void Init();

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

    /// Shows a preset in the particle panel; nothing before the panel is bound.
    void updateWidgets(void* object) override;

  private:
    friend class TSingleton<TEmitterEditor>;
    TEmitterEditor() = default;
};
