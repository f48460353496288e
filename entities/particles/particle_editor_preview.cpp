// The particle panel's preview emitter, the particle tool, and the restart of the placed
// emitters after a change in the panel.
#include "entities/particles/particle_editor.hpp"

#include "entities/b2_object.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_editor_fill.hpp"
#include "entities/particles/particle_settings.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/particle_catalogue_link.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/physics/geometry.hpp"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One entity's emitter run as its property holds it; the run ends with the last holder.
struct TrackedRun {
    std::shared_ptr<TEmitter> run;
    // Not owned. resetAllEmitters reads it only from a record that can still be locked, so one
    // whose last holder has gone is skipped.
    TB2Object* owner;
};

// Weak pointers, so that this list never keeps a run alive after its property has let go of it.
std::vector<std::weak_ptr<TrackedRun>>& trackedRuns() {
    static std::vector<std::weak_ptr<TrackedRun>> runs;
    return runs;
}

b2Vec2 levelPointUnder(float x, float y) {
    return mouseToWorldSnapped(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)), 0, 0);
}

} // namespace

namespace particle_panel {

// Replaces the link's startEmitter with a wrapper that calls the former one and records the run it
// returns. Callers of the link notice no difference, since they still get a shared_ptr to the
// emitter.
void trackPlacedEmitters() {
    ParticleCatalogueLink link = particleCatalogueLink();
    if (!link.startEmitter) return;
    auto start = link.startEmitter;
    link.startEmitter = [start](TB2Object* owner, const std::string& emitterName,
                                const std::string& particleName) -> std::shared_ptr<TEmitter> {
        std::shared_ptr<TEmitter> run = start(owner, emitterName, particleName);
        // A failed start, or a run without an owner, is passed on unrecorded: there would be no
        // object through which to restart it.
        if (!run || !owner) return run;
        auto& runs = trackedRuns();
        // Dead records are dropped at each start, so the list does not grow with the number of
        // restarts.
        std::erase_if(runs, [](const std::weak_ptr<TrackedRun>& r) { return r.expired(); });
        auto tracked = std::make_shared<TrackedRun>(TrackedRun{run, owner});
        runs.push_back(tracked);
        // The raw pointer is taken first and the returned shared_ptr then shares ownership of the
        // record, not of the emitter alone. The record holds the run, and it expires when the last
        // copy of the returned pointer is gone.
        TEmitter* emitter = run.get();
        return std::shared_ptr<TEmitter>(std::move(tracked), emitter);
    };
    setParticleCatalogueLink(std::move(link));
}

} // namespace particle_panel

void TParticleEditor::resetAllEmitters() {
    // The owners first: each restart replaces the runs being walked.
    std::vector<TB2Object*> owners;
    for (const std::weak_ptr<TrackedRun>& weak : trackedRuns()) {
        std::shared_ptr<TrackedRun> tracked = weak.lock();
        if (!tracked || tracked->owner->OType != OTYPE_PARTICLES_EMITTER) continue;
        // An owner with two runs is listed once, because the loop below reaches all its emitter
        // properties anyway; listed twice, each of them would be set twice.
        if (std::find(owners.begin(), owners.end(), tracked->owner) == owners.end())
            owners.push_back(tracked->owner);
    }
    for (TB2Object* owner : owners)
        for (TOI* property : owner->properties())
            if (auto* emitter = dynamic_cast<T_Emitter*>(property)) emitter->Set();
}

const EmitterHandle& TParticleEditor::previewEmitter() {
    return getInstance().m_preview;
}

bool TParticleEditor::previewStarted() {
    return getInstance().m_previewStarted;
}

const std::string& TParticleEditor::previewParticleName() {
    return getInstance().m_previewParticleName;
}

// An empty name stands for the text now in the matching name box. The names are copied first, as
// updateWidgets passes m_previewEmitterName itself by reference.
void TParticleEditor::createPreviewEmitter(const std::string& emitterName, const std::string& particleName) {
    TParticleEditor& editor = getInstance();
    const std::string emitter =
        emitterName.empty() ? particle_panel::windowText(emitterNameBox()) : emitterName;
    const std::string particle =
        particleName.empty() ? particle_panel::windowText(particleNameBox()) : particleName;
    TEmitter::setupEmitter(nullptr, editor.m_preview, emitter, particle);
    // Set even when setupEmitter leaves no run, so later changes in the panel are still stored and
    // try the start again.
    editor.m_previewStarted = true;
    editor.m_previewEmitterName = emitter;
    editor.m_previewParticleName = particle;
    if (editor.m_preview) moveEmitterNextToParticlePanel();
}

void TParticleEditor::moveEmitterNextToParticlePanel() {
    // Takes the middle of the virtual screen: 1280 by 720 would give the point 640, 360.
    moveEmitter(virtualWidth / 2.0f, virtualHeight / 2.0f);
}

void TParticleEditor::moveEmitter(float x, float y) {
    const b2Vec2 point = levelPointUnder(x, y);
    setPreviewEmitterPosition(point.x, point.y);
}

void TParticleEditor::setPreviewEmitterPosition(float x, float y) {
    TEmitter* emitter = getInstance().m_preview.get();
    if (!emitter) return;
    // Start and end get the same value, so the position tween has no distance to cover and the
    // emitter stays at the point.
    emitter->emitterSettings.X.startValue = emitter->emitterSettings.X.endValue = x;
    emitter->emitterSettings.Y.startValue = emitter->emitterSettings.Y.endValue = y;
}

bool TParticleEditor::switchPreviewEmitter(const CEGUI::EventArgs&) {
    CEGUI::Window* window = panel();
    if (window && window->isEffectiveVisible())
        createPreviewEmitter("", "");
    else
        TEmitter::RemoveEmitter(getInstance().m_preview);
    return true;
}

void TParticleEditor::activeEditor() {
    // Both lists are renewed before the preview starts, because the empty names make it read the
    // name boxes.
    TEmitterEditor::renewEmittersList("");
    renewParticlesList("");
    CEGUI::Window* window = panel();
    if (window && window->isEffectiveVisible()) createPreviewEmitter("", "");
}

void TParticleEditor::deactivateEditor() {
    // An empty or reused handle and a run whose tween has finished are left alone.
    TEmitter::RemoveEmitter(getInstance().m_preview);
}

// Spawns directly, without an emitter run, so nothing is recorded in trackedRuns and a change in
// the panel does not restart it.
void TParticleEditor::emiteParticle() {
    std::shared_ptr<TParticleSettings> preset =
        FindParticleSettingsFromName(particle_panel::windowText(particleNameBox()));
    const b2Vec2 point = levelPointUnder(platform::virtualMouseX(), platform::virtualMouseY());
    TParticle::SpawnParticle(*preset, point.x, point.y);
}
