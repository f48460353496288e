// The particle half of "particlePanel" and the change handler of both halves.
#include "entities/particles/particle_editor.hpp"

#include "entities/assets/skin_editor.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/particle_editor_fill.hpp"
#include "entities/particles/particle_link.hpp"
#include "entities/particles/particle_settings.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

using namespace particle_panel;

namespace {

// The sliders whose upper limit depends on the preset's image. setMaximumParticleFrame gives all
// three the same limit, so the variance can be as large as the last frame index.
const char* const kFrameSliders[] = {"sldParticleFrameStart", "sldParticleFrameEnd",
                                     "sldParticleFrameVariance"};

// A name that is not registered and a window of another class both end as null here, so callers
// need one test before they use the result.
template <class T> T* widget(const std::string& name) {
    return dynamic_cast<T*>(WindowRegistry::find(name));
}

// Asks for effective visibility, so a panel that is itself shown but lies in a hidden parent
// counts as not visible.
bool panelVisible() {
    CEGUI::Window* panel = TParticleEditor::panel();
    return panel && panel->isEffectiveVisible();
}

// Shows `preset` in the particle half; the caller has muted the change handler.
void showParticlePreset(const TParticleSettings& preset) {
    // A preset with doNotSave set can be shown and copied, but its name box and the remove button
    // are disabled.
    TParticleEditor::enableParticleWidgets(preset.doNotSave == 0);
    const CEGUI::String name = toCeguiString(preset.name);
    if (CEGUI::Combobox* box = TParticleEditor::particleNameBox()) box->setText(name);
    if (CEGUI::Window* edit = WindowRegistry::find("editboxParticleName")) edit->setText(name);
    // The list item is chosen by id when the skin is known. If the skin is not found or the list
    // has no such item, the stored name is written as plain text, so the panel still shows what
    // the preset refers to.
    if (auto* skinBox = widget<CEGUI::Combobox>("cmboxParticleSkin")) {
        std::shared_ptr<TSkin> skin = TSkinEditor::FindSkinFromName(preset.skinName);
        // The skin list's item ids are the skins' catalogue ids.
        if (!skin || !selectItemById(*skinBox, TSkinEditor::GetInstance()->FindIDFromObject(skin.get())))
            skinBox->setText(toCeguiString(preset.skinName));
    }
    // The frame sliders' range first, so that their values are not clamped to the range of the
    // preset shown before.
    TParticleEditor::setMaximumParticleFrame(preset);
    fillHalf(Half::Particle, &preset);
}

} // namespace

// A counter and not a flag, because the guards nest: showParticlePreset runs under its caller's
// guard and setMaximumParticleFrame makes another. When the inner one ends the count goes from 2
// to 1, and the panel stays muted.
ParticlePanelFilling::ParticlePanelFilling() {
    ++TParticleEditor::getInstance().m_filling;
}

ParticlePanelFilling::~ParticlePanelFilling() {
    --TParticleEditor::getInstance().m_filling;
}

bool TParticleEditor::fillingPanel() {
    return getInstance().m_filling > 0;
}

// Gives null until buildPanel has found the window, and again after Init has cleared m_panelBound.
// The two name box getters follow the same rule, so a null test on them also asks whether the
// panel is bound.
CEGUI::Window* TParticleEditor::panel() {
    return getInstance().m_panelBound ? WindowRegistry::find("particlePanel") : nullptr;
}

CEGUI::Combobox* TParticleEditor::particleNameBox() {
    return getInstance().m_panelBound ? widget<CEGUI::Combobox>("cmboxParticleName") : nullptr;
}

CEGUI::Combobox* TParticleEditor::emitterNameBox() {
    return getInstance().m_panelBound ? widget<CEGUI::Combobox>("cmboxEmitterName") : nullptr;
}

void TParticleEditor::Init() {
    logInitAttempt("Particles Editor");
    TParticleEditor& editor = getInstance();
    // The link comes first: trackPlacedEmitters wraps the startEmitter it finds in the link at
    // that moment, and does nothing when there is none.
    installParticleLink();
    trackPlacedEmitters();
    editor.m_preview.reset();
    // While this is false changeSettings stores nothing; the first createPreviewEmitter sets it.
    editor.m_previewStarted = false;
    editor.m_previewEmitterName.clear();
    editor.m_previewParticleName.clear();
    editor.m_panelBound = false;
    logInitSuccess("Particles Editor");
}

// Does nothing when the layout has no "particlePanel" window; m_panelBound then stays as it was
// and the getters keep returning null after Init.
void TParticleEditor::buildPanel() {
    TParticleEditor& editor = getInstance();
    if (CEGUI::Window* window = WindowRegistry::find("particlePanel")) {
        // Hidden before the EventHidden handler is bound, so on the first build this call does not
        // reach switchPreviewEmitter.
        window->hide();
        editor.m_panelBound = true;
        bind("cmboxParticleName", CEGUI::Combobox::EventListSelectionAccepted,
             CEGUI::Event::Subscriber(&TParticleEditor::particleSelectionChange));
        // The lambda drops the int that removeParticleSettings returns, since a CEGUI subscriber
        // has to return a bool saying whether the event was handled. The add button does the same.
        bind("btnParticleRemove", CEGUI::PushButton::EventClicked,
             CEGUI::Event::Subscriber([](const CEGUI::EventArgs& args) {
                 removeParticleSettings(args);
                 return true;
             }));
        bind("btnParticleAdd", CEGUI::PushButton::EventClicked,
             CEGUI::Event::Subscriber([](const CEGUI::EventArgs& args) {
                 addParticleSettings(args);
                 return true;
             }));
        // Showing and hiding share one handler, which looks at the window's visibility to decide
        // whether the preview is started or removed.
        bind("particlePanel", CEGUI::Window::EventShown,
             CEGUI::Event::Subscriber(&TParticleEditor::switchPreviewEmitter));
        bind("particlePanel", CEGUI::Window::EventHidden,
             CEGUI::Event::Subscriber(&TParticleEditor::switchPreviewEmitter));
        bind("editboxParticleName", CEGUI::Editbox::EventTextAccepted,
             CEGUI::Event::Subscriber(&TParticleEditor::changeSettings));
        bind("cmboxParticleSkin", CEGUI::Combobox::EventListSelectionAccepted,
             CEGUI::Event::Subscriber(&TParticleEditor::changeSettings));
        bindHalf(Half::Particle, &TParticleEditor::changeSettings);
        setValueEditBoxAcceptedHandler(&TParticleEditor::changeSettings);

        // Ease and function boxes exist once for each particle channel, 22 in all, so they are
        // found through the choice table. Layer and blend have one box each and are filled by name
        // after the loop.
        for (const Choice& row : choices()) {
            if (row.half != Half::Particle) continue;
            auto* box = widget<CEGUI::Combobox>(row.name);
            if (row.list == ChoiceList::Ease) setTweenEaseComboBox(box);
            if (row.list == ChoiceList::Function) setTweenFunctionComboBox(box);
        }
        setLayerComboBox(widget<CEGUI::Combobox>("cmboxParticleLayer"));
        setBlendTypeComboBox(widget<CEGUI::Combobox>("cmboxParticleBlend"));

        // The hooks pass a reference while the setters take a pointer, which is all the lambdas
        // adapt. The tween-type hook is set here too, although its only box belongs to the emitter
        // half.
        InterfaceTranslationHooks& hooks = interfaceTranslationHooks();
        hooks.setTweenTypeComboBox = [](CEGUI::Combobox& box) { setTweenTypeComboBox(&box); };
        hooks.setTweenEaseComboBox = [](CEGUI::Combobox& box) { setTweenEaseComboBox(&box); };
        hooks.setTweenFunctionComboBox = [](CEGUI::Combobox& box) { setTweenFunctionComboBox(&box); };
        hooks.setLayerComboBox = [](CEGUI::Combobox& box) { setLayerComboBox(&box); };
        hooks.setBlendTypeComboBox = [](CEGUI::Combobox& box) { setBlendTypeComboBox(&box); };
    }
}

// Without a bound panel there is no box and the call does nothing, so it may come before
// buildPanel.
void TParticleEditor::renewParticlesList(std::string_view name) {
    TParticleEditor& editor = getInstance();
    if (CEGUI::Combobox* box = particleNameBox()) editor.populateCmbox(box, name, 1);
}

bool TParticleEditor::particleSelectionChange(const CEGUI::EventArgs&) {
    TParticleEditor& editor = getInstance();
    // updateWidgets mutes the change handler while it fills the panel, so picking a preset writes
    // nothing back into it.
    if (void* preset = selectedPreset(editor, particleNameBox())) editor.updateWidgets(preset);
    return true;
}

// The tween-type list is emptied first like the others: the interface translation refills it
// at every language change and must not append a second set of items.
void TParticleEditor::setTweenTypeComboBox(CEGUI::Combobox* box) {
    fillChoiceBox(box, ChoiceList::TweenType);
}

void TParticleEditor::setTweenEaseComboBox(CEGUI::Combobox* box) {
    fillChoiceBox(box, ChoiceList::Ease);
}

void TParticleEditor::setLayerComboBox(CEGUI::Combobox* box) {
    fillChoiceBox(box, ChoiceList::Layer);
}

void TParticleEditor::setBlendTypeComboBox(CEGUI::Combobox* box) {
    fillChoiceBox(box, ChoiceList::Blend);
}

void TParticleEditor::setTweenFunctionComboBox(CEGUI::Combobox* box) {
    fillChoiceBox(box, ChoiceList::Function);
}

void TParticleEditor::setMaximumParticleFrame(const TParticleSettings& preset) {
    // Without an image there is no frame count, and the sliders keep the range they had.
    if (!preset.image) return;
    // A lower maximum moves a slider, whose change must not be stored as the preset's value.
    ParticlePanelFilling muted;
    // Frames are counted from zero: an image of 64 frames gives a maximum of 63.
    const int maximum = preset.frameCount() - 1;
    for (const char* name : kFrameSliders) {
        auto* slider = widget<CEGUI::Slider>(name);
        if (!slider) continue;
        if (maximum < 2) {
            slider->setText("0");
            slider->disable();
        } else {
            slider->setMaxValue(static_cast<float>(maximum));
            // Needed because a preset shown earlier may have left the slider disabled.
            slider->enable();
        }
    }
}

// addPresetCopy works on untyped presets, so the callbacks supply what depends on the type: making
// the copy, naming it and renewing the list.
int TParticleEditor::addParticleSettings(const CEGUI::EventArgs&) {
    return addPresetCopy(
        getInstance(), particleNameBox(),
        [](const void* source) -> std::shared_ptr<void> {
            if (!source) return TParticleSettings::getDefault();
            // Turning this into a shared_ptr<void> on return keeps the deleter of the typed
            // object, so the copy is still destroyed as a TParticleSettings.
            auto copy = std::make_shared<TParticleSettings>();
            TParticleSettings::copyParticleSettings(*static_cast<const TParticleSettings*>(source), *copy);
            return copy;
        },
        [](void* preset, const std::string& name) { static_cast<TParticleSettings*>(preset)->name = name; },
        &TParticleEditor::renewParticlesList);
}

// The first callback tells removePreset which presets are protected, the same doNotSave test that
// disables the remove button; the last one puts the default preset in the panel.
int TParticleEditor::removeParticleSettings(const CEGUI::EventArgs&) {
    return removePreset(
        getInstance(), particleNameBox(),
        [](const void* preset) { return static_cast<const TParticleSettings*>(preset)->doNotSave != 0; },
        &TParticleEditor::renewParticlesList,
        [] {
            if (!particleNameBox()) return;
            // showParticlePreset expects a muted handler. Without this guard, moving the sliders
            // to the default's values could store those values in whichever preset is selected.
            ParticlePanelFilling muted;
            showParticlePreset(*TParticleSettings::getDefault());
        });
}

// Finds out from the sender's window name which field changed, stores it, then restarts what
// depends on it. Each way out returns true, so the event counts as handled even when nothing was
// stored.
bool TParticleEditor::changeSettings(const CEGUI::EventArgs& args) {
    TParticleEditor& editor = getInstance();
    if (fillingPanel() || !editor.m_previewStarted) return true;
    CEGUI::Window* sender = senderOf(args);
    if (!sender) return true;
    // A number typed beside a label goes to its slider, whose own change stores it.
    if (applyNumberBox(*sender)) return true;
    // Both halves need a selected preset even if the change concerns one of them, because the
    // preview is restarted from an emitter name and a particle name together.
    auto* particle = static_cast<TParticleSettings*>(selectedPreset(editor, particleNameBox()));
    auto* emitter =
        static_cast<TEmitterSettings*>(selectedPreset(TEmitterEditor::getInstance(), emitterNameBox()));
    if (!particle || !emitter) return true;

    const std::string name = fromCeguiString(sender->getName());
    if (name == "editboxParticleName") {
        renameParticleSettings(*particle, windowText(sender));
        // The list is renewed with the name the preset has after the rename, not with the typed
        // text.
        renewParticlesList(particle->name);
    } else if (name == "editboxEmitterName") {
        TEmitterEditor::renameEmitterSettings(*emitter, windowText(sender));
        TEmitterEditor::renewEmittersList(emitter->name);
    } else if (name == "cmboxParticleSkin") {
        particle->setSkin(windowText(sender));
        // Follows setSkin because the range is read from the preset's image.
        setMaximumParticleFrame(*particle);
    } else if (!storeWidget(Half::Particle, *sender, particle) &&
               !storeWidget(Half::Emitter, *sender, emitter)) {
        // Neither half has a row for this widget, so no preset changed and no emitter needs a
        // restart.
        return true;
    }
    // Placed emitters restart on each stored change, even with the panel hidden; the preview
    // restarts only while the panel can be seen.
    resetAllEmitters();
    if (panelVisible()) createPreviewEmitter(emitter->name, particle->name);
    return true;
}

void TParticleEditor::enableEmitterWidgets(bool on) {
    if (CEGUI::Window* edit = WindowRegistry::find("editboxEmitterName")) edit->setEnabled(on);
}

void TParticleEditor::enableParticleWidgets(bool on) {
    for (const char* name : {"editboxParticleName", "btnParticleRemove"})
        if (CEGUI::Window* window = WindowRegistry::find(name)) window->setEnabled(on);
}

void TParticleEditor::updateWidgets(void* object) {
    // The cast below is unchecked, so an object for which FindNameFromObject gives no name is
    // turned away first.
    if (!object || !particleNameBox() || FindNameFromObject(object).empty()) return;
    const auto& preset = *static_cast<const TParticleSettings*>(object);
    {
        // The inner block ends the muting before the preview is restarted.
        ParticlePanelFilling muted;
        showParticlePreset(preset);
    }
    // Only the particle changes; the emitter name of the last preview is kept. Before the first
    // preview nothing is started here.
    if (m_previewStarted && panelVisible()) createPreviewEmitter(m_previewEmitterName, preset.name);
}
