// The emitter half of "particlePanel". Its changes are stored by the particle editor's
// `changeSettings`, the one handler of the panel.
#include "entities/particles/emitter_editor.hpp"

#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/particles/particle_editor_fill.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

using namespace particle_panel;

namespace {

// Shows `preset` in the emitter half; the caller has muted the change handler.
void showEmitterPreset(const TEmitterSettings& preset) {
    // Built-in presets can be shown but not renamed or removed, so both widgets are disabled for
    // them.
    TEmitterEditor::enableEmitterWidgets(preset.doNotSave == 0);
    const CEGUI::String name = toCeguiString(preset.name);
    // The combobox text matters beyond display: the add and remove buttons act on the preset named
    // there.
    if (CEGUI::Combobox* box = TParticleEditor::emitterNameBox()) box->setText(name);
    if (CEGUI::Window* edit = WindowRegistry::find("editboxEmitterName")) edit->setText(name);
    fillHalf(Half::Emitter, &preset);
}

} // namespace

void TEmitterEditor::Init() {
    logInitAttempt("Particles Emitter Editor");
    // Until `buildPanel` sets this flag, `renewEmittersList` and `updateWidgets` return without
    // touching a widget.
    getInstance().m_panelBound = false;
    logInitSuccess("Particles Emitter Editor");
}

void TEmitterEditor::buildPanel() {
    TEmitterEditor& editor = getInstance();
    // Without the window the flag stays false, nothing is subscribed and the catalogue works
    // without its panel.
    if (CEGUI::Window* window = WindowRegistry::find("particlePanel")) {
        window->hide();
        editor.m_panelBound = true;
        bind("cmboxEmitterName", CEGUI::Combobox::EventListSelectionAccepted,
             CEGUI::Event::Subscriber(&TEmitterEditor::emitterSelectionChange));
        // `removeEmitterSettings` and `addEmitterSettings` return an int that tells whether the
        // catalogue changed. The lambdas drop it and return true, which tells CEGUI that the click
        // was handled even when the request was refused.
        bind("btnEmitterRemove", CEGUI::PushButton::EventClicked,
             CEGUI::Event::Subscriber([](const CEGUI::EventArgs& args) {
                 removeEmitterSettings(args);
                 return true;
             }));
        bind("btnEmitterAdd", CEGUI::PushButton::EventClicked,
             CEGUI::Event::Subscriber([](const CEGUI::EventArgs& args) {
                 addEmitterSettings(args);
                 return true;
             }));
        bind("editboxEmitterName", CEGUI::Editbox::EventTextAccepted,
             CEGUI::Event::Subscriber(&TParticleEditor::changeSettings));
        // The controls of this half share one handler with the name field above, so code that
        // fills them must mute it first.
        bindHalf(Half::Emitter, &TParticleEditor::changeSettings);
        for (const Choice& row : choices()) {
            // The table of choices covers the particle half too; its rows are left to the particle
            // editor.
            if (row.half != Half::Emitter) continue;
            // The cast gives null both for a window that is not registered and for one that is not
            // a combobox.
            auto* box = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find(row.name));
            if (row.list == ChoiceList::TweenType) TParticleEditor::setTweenTypeComboBox(box);
            if (row.list == ChoiceList::Ease) TParticleEditor::setTweenEaseComboBox(box);
            if (row.list == ChoiceList::Function) TParticleEditor::setTweenFunctionComboBox(box);
        }
    }
}

void TEmitterEditor::renewEmittersList(std::string_view name) {
    TEmitterEditor& editor = getInstance();
    if (!editor.m_panelBound) return;
    if (CEGUI::Combobox* box = TParticleEditor::emitterNameBox()) editor.populateCmbox(box, name, 1);
}

bool TEmitterEditor::emitterSelectionChange(const CEGUI::EventArgs&) {
    TEmitterEditor& editor = getInstance();
    // With no preset behind the selection the panel keeps what it shows.
    if (void* preset = selectedPreset(editor, TParticleEditor::emitterNameBox()))
        editor.updateWidgets(preset);
    return true;
}

int TEmitterEditor::addEmitterSettings(const CEGUI::EventArgs&) {
    return addPresetCopy(
        getInstance(), TParticleEditor::emitterNameBox(),
        [](const void* source) -> std::shared_ptr<void> {
            if (!source) return TEmitterSettings::getDefault();
            auto copy = std::make_shared<TEmitterSettings>();
            // `copyEmitterSettings` leaves the destination's `doNotSave` alone, and a new record
            // has 0 there. That is why a copy of a built-in can be edited and saved. `cycle` stays
            // 0 for the same reason.
            TEmitterSettings::copyEmitterSettings(*static_cast<const TEmitterSettings*>(source), *copy);
            return copy;
        },
        [](void* preset, const std::string& name) { static_cast<TEmitterSettings*>(preset)->name = name; },
        &TEmitterEditor::renewEmittersList);
}

int TEmitterEditor::removeEmitterSettings(const CEGUI::EventArgs&) {
    // The first callback marks the presets that must not be removed. The last one supplies what to
    // show once the catalogue is empty, when there is no entry left to select.
    return removePreset(
        getInstance(), TParticleEditor::emitterNameBox(),
        [](const void* preset) { return static_cast<const TEmitterSettings*>(preset)->doNotSave != 0; },
        &TEmitterEditor::renewEmittersList,
        [] {
            if (!getInstance().m_panelBound) return;
            // Filling the widgets would otherwise fire `changeSettings`, as if the user had edited
            // them.
            ParticlePanelFilling muted;
            showEmitterPreset(*TEmitterSettings::getDefault());
        });
}

void TEmitterEditor::enableEmitterWidgets(bool on) {
    for (const char* name : {"editboxEmitterName", "btnEmitterRemove"})
        if (CEGUI::Window* window = WindowRegistry::find(name)) window->setEnabled(on);
}

void TEmitterEditor::updateWidgets(void* object) {
    // The object arrives as an untyped pointer, so it is looked up in the catalogue before the
    // cast below; an empty name means it is not an entry.
    if (!object || !m_panelBound || !TParticleEditor::emitterNameBox() || FindNameFromObject(object).empty())
        return;
    const auto& preset = *static_cast<const TEmitterSettings*>(object);
    {
        // The muting lasts only for this block, so the handlers work again before the preview is
        // restarted.
        ParticlePanelFilling muted;
        showEmitterPreset(preset);
    }
    CEGUI::Window* panel = TParticleEditor::panel();
    // The preview is restarted by name, combining this emitter with the particle preset it already
    // uses. A hidden panel starts none.
    if (TParticleEditor::previewStarted() && panel && panel->isEffectiveVisible())
        TParticleEditor::createPreviewEmitter(preset.name, TParticleEditor::previewParticleName());
}
