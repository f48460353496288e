#pragma once
// TParticleEditor: the catalogue of particle presets (a named list of TParticleSettings). It
// holds the built-in presets, registered at start-up, and the presets of the current level,
// read from and written to the "particle" entries of the level's particles file. The rest of
// the game finds presets by name here. The same singleton drives the particle half of the level
// editor's "particlePanel", applies every change made in either half of it (`changeSettings`)
// and runs the preview emitter that shows the chosen presets while the panel is open. The
// panel's windows are looked up by name each time, so the catalogue works without a GUI and
// never holds a window the GUI has destroyed.

#include "entities/assets/list_manager.hpp"
#include "entities/particles/emitter_handle.hpp"
#include "shell/core/singleton.hpp"

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

class TParticleSettings;

namespace CEGUI {
class Combobox;
class EventArgs;
class Window;
} // namespace CEGUI

/// The particle preset catalogue. Entry objects are `TParticleSettings`; an entry's internal
/// flag equals its preset's `doNotSave`. Type functions work on the singleton.
class TParticleEditor : public TListManager, public TSingleton<TParticleEditor> {
  public:
    /// The singleton, created on first use (as `Create` and `GetInstance` of the singleton
    /// base); it lives for the whole run.
    static TParticleEditor& getInstance();
    /// Start-up initialisation, after the level editor's: writes the initialisation log lines,
    /// connects the entity properties to the catalogues and the emitter pool
    /// (`installParticleLink`, with the placed emitters tracked for `resetAllEmitters`) and sets
    /// the preview back to never started. The panel waits for `buildPanel`. Called once.
    static void Init();
    /// From the level editor's `buildPanels`: when "particlePanel" exists, hides it, binds its
    /// particle half, fills its lists and installs the list fillers for the interface
    /// translation.
    static void buildPanel();

    // The panel.

    /// "particlePanel", or null while the GUI has none.
    static CEGUI::Window* panel();
    /// The panel's particle preset list "cmboxParticleName", or null.
    static CEGUI::Combobox* particleNameBox();
    /// The panel's emitter preset list "cmboxEmitterName", or null.
    static CEGUI::Combobox* emitterNameBox();

    /// The level editor opens: both preset lists are refilled selecting their first entry
    /// (shown in the panel), then the preview starts when the panel is visible.
    static void activeEditor();
    /// The level editor closes: the preview emitter ends unless its run is already over.
    static void deactivateEditor();
    /// Spawns one particle of the preset named in "cmboxParticleName" at the level point under
    /// the mouse (the particle tool held down).
    static void emiteParticle();
    /// Moves the preview emitter to the level point under the screen point (`x`, `y`, virtual
    /// pixels, truncated), without grid snapping.
    static void moveEmitter(float x, float y);
    /// `moveEmitter` to the middle of the virtual screen.
    static void moveEmitterNextToParticlePanel();
    /// Handler of "Shown" and "Hidden" of "particlePanel": shown starts the preview with the
    /// names in the panel, hidden ends it.
    static bool switchPreviewEmitter(const CEGUI::EventArgs& args);
    /// Restarts the preview emitter with these presets (an empty name: the one shown in its
    /// list; unknown names give default presets), without parent, and moves it to the middle
    /// of the screen when it started. The preview is held through a handle, so a rebuilt or
    /// reused pool never leaves it pointing at another owner's emitter.
    static void createPreviewEmitter(const std::string& emitterName, const std::string& particleName);
    /// Puts the preview emitter's X and Y channels (start and end) at the level point (`x`,
    /// `y`, pixels); nothing while no preview runs.
    static void setPreviewEmitterPosition(float x, float y);
    /// The preview emitter's handle (empty before the first preview and once the pool has
    /// been rebuilt or has reused the emitter).
    static const EmitterHandle& previewEmitter();
    /// True once a preview has been started: from then on `changeSettings` applies changes.
    static bool previewStarted();
    /// The particle preset name of the last preview started ("" before the first).
    static const std::string& previewParticleName();

    /// Handler of "ListSelectionAccepted" of "cmboxParticleName": shows the selected preset.
    static bool particleSelectionChange(const CEGUI::EventArgs& args);
    /// Combo-box fillers: each empties the box and adds its items, localised, none selected;
    /// an item's id is the value stored. Nothing for a null box.
    static void setTweenTypeComboBox(CEGUI::Combobox* box);
    static void setTweenEaseComboBox(CEGUI::Combobox* box);
    static void setLayerComboBox(CEGUI::Combobox* box);
    static void setBlendTypeComboBox(CEGUI::Combobox* box);
    static void setTweenFunctionComboBox(CEGUI::Combobox* box);
    /// Sets the frame sliders' maximum to the preset image's frame count - 1, or, for an image
    /// of one or two frames, shows "0" on them and disables them. Nothing without image.
    static void setMaximumParticleFrame(const TParticleSettings& preset);

    /// "btnParticleRemove": removes the level preset named in "cmboxParticleName" (built-ins
    /// and an empty name are refused: 0) and refills the list showing its first entry; an emptied
    /// catalogue shows "Default" and a new default preset. 1 when an entry was removed.
    static int removeParticleSettings(const CEGUI::EventArgs& args);
    /// "btnParticleAdd": adds a saveable copy of the preset named in "cmboxParticleName" (a new
    /// default preset when there is none) under "_" + that name ("Default" for an empty one)
    /// and refills the list selecting it. 1 when added.
    static int addParticleSettings(const CEGUI::EventArgs& args);
    /// The one change handler of both halves of the panel: stores the sender widget's value
    /// into the selected catalogue preset, restarts every placed emitter and the preview.
    /// Nothing before the first preview, without selected presets, without sender, or while
    /// the panel is being filled.
    static bool changeSettings(const CEGUI::EventArgs& args);
    /// Restarts the emitter of every placed particle-emitter entity from the preset names it
    /// runs.
    static void resetAllEmitters();
    /// Enables or disables "editboxEmitterName".
    static void enableEmitterWidgets(bool on);
    /// Enables or disables "editboxParticleName" and "btnParticleRemove".
    static void enableParticleWidgets(bool on);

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

    /// Shows a particle preset of this catalogue in the particle half (every widget filled with
    /// the handlers muted) and restarts a running preview with it; nothing before the panel is
    /// bound or for an object the catalogue does not hold.
    void updateWidgets(void* object) override;

    /// True while the panel is being filled: `changeSettings` ignores the widgets' events.
    static bool fillingPanel();

  private:
    friend class TSingleton<TParticleEditor>;
    friend class ParticlePanelFilling;
    TParticleEditor() = default;

    bool m_panelBound = false;
    int m_filling = 0;
    EmitterHandle m_preview;
    bool m_previewStarted = false;
    std::string m_previewEmitterName;
    std::string m_previewParticleName;
};

/// Mutes `changeSettings` while it lives: the panel's widgets raise their change events when
/// code sets them, and those must not be stored back.
class ParticlePanelFilling {
  public:
    ParticlePanelFilling();
    ~ParticlePanelFilling();
    ParticlePanelFilling(const ParticlePanelFilling&) = delete;
    ParticlePanelFilling& operator=(const ParticlePanelFilling&) = delete;
};
