#pragma once
// TParticleEditor: the catalogue of particle presets (a named list of TParticleSettings). It
// holds the built-in presets, registered at start-up, and the presets of the current level,
// read from and written to the "particle" entries of the level's particles file. The rest of
// the game finds presets by name here. The particle half of "particlePanel" in the level
// editor's layout is not bound yet: until it is, the list refills and `updateWidgets` have
// nothing to fill.

#include "entities/assets/list_manager.hpp"
#include "shell/core/singleton.hpp"

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

class TParticleSettings;

namespace CEGUI {
class Combobox;
}

/// The particle preset catalogue. Entry objects are `TParticleSettings`; an entry's internal
/// flag equals its preset's `doNotSave`. Type functions work on the singleton.
class TParticleEditor : public TListManager, public TSingleton<TParticleEditor> {
  public:
    /// The combo box listing the presets in the particle panel; null until the panel is bound.
    CEGUI::Combobox* cmboxParticleName = nullptr;

    /// The singleton, created on first use (as `Create` and `GetInstance` of the singleton
    /// base); it lives for the whole run.
    static TParticleEditor& getInstance();
    /// Start-up initialisation, after the level editor's: writes the initialisation log lines,
    /// hides "particlePanel" when it exists and connects the entity properties to the
    /// catalogues and the emitter pool (`installParticleLink`). Called once.
    static void Init();

    /// The catalogue preset named `name` (any case; the first one, so a built-in wins), or a new
    /// default preset (not added) when there is none. Never null.
    static std::shared_ptr<TParticleSettings> FindParticleSettingsFromName(std::string_view name);
    /// Renames `preset` and its entry to `name`. An empty name is refused (0; the preset keeps
    /// its name), as is a preset the catalogue does not hold; 1 otherwise.
    static int renameParticleSettings(TParticleSettings& preset, const std::string& name);
    /// Refills the panel's preset list selecting `name` (shown in the panel); nothing before
    /// the panel is bound.
    static void renewParticlesList(std::string_view name);

    /// Reads one "particle" element into a new level preset (from the default preset) and adds
    /// it. An element without a "Name" or with an empty one is skipped without a message.
    static void LoadParticle(const xmlNode* element);
    /// Adds a "particle" child to `parent` for every level preset (`doNotSave` 0), in catalogue
    /// order. 1 when at least one was written, else 0.
    static int SaveAllToXML(xmlNode* parent);

    /// Shows a preset in the particle panel; nothing before the panel is bound.
    void updateWidgets(void* object) override;

    // ---- preview emitter: the particle panel's emitter placed with the level editor's
    // particle tool ----

    /// (Re)starts the preview emitter of the named presets (empty names: the panel's presets)
    /// at the mouse.
    static void createPreviewEmitter(const std::string& emitterName, const std::string& particleName);
    /// Left button held with the particle tool: the preview emitter emits at the mouse.
    static void emiteParticle();
    /// Right button held with the particle tool: the preview emitter goes to the screen point
    /// (virtual pixels).
    static void moveEmitter(float x, float y);
    /// With the level editor: the panel's preview works.
    static void activeEditor();
    /// The level editor closes: the preview emitter ends.
    static void deactivateEditor();

  private:
    friend class TSingleton<TParticleEditor>;
    TParticleEditor() = default;
};
