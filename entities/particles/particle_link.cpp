#include "entities/particles/particle_link.hpp"

#include "entities/particles/emitter.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/particles/particle_settings.hpp"
#include "entities/properties/particle_catalogue_link.hpp"

#include <memory>

namespace {

// One owner's run of a pooled emitter. Properties hold it through the emitter pointer they are
// given; when the last holder lets go the run ends, through the handle, so a pooled emitter that
// has meanwhile been reused is left running for its new owner. The emitter object is kept
// alive with it, so the pointer never dangles, even across a pool rebuild.
struct EmitterRun {
    EmitterHandle handle;
    std::shared_ptr<TEmitter> emitter;

    EmitterRun(EmitterHandle h, std::shared_ptr<TEmitter> e) : handle(std::move(h)), emitter(std::move(e)) {}
    ~EmitterRun() { TEmitter::RemoveEmitter(handle); }
    EmitterRun(const EmitterRun&) = delete;
    EmitterRun& operator=(const EmitterRun&) = delete;
};

std::shared_ptr<TEmitter> startEmitter(TB2Object* owner, const std::string& emitterName,
                                       const std::string& particleName) {
    EmitterHandle handle;
    TEmitter::setupEmitter(owner, handle, emitterName, particleName);
    TEmitter* emitter = handle.get();
    if (!emitter) return nullptr;
    auto run = std::make_shared<EmitterRun>(handle, emitter->shared_from_this());
    return std::shared_ptr<TEmitter>(run, emitter);
}

} // namespace

void installParticleLink() {
    ParticleCatalogueLink link;
    link.findParticleSettings = [](const std::string& name) {
        return TParticleEditor::FindParticleSettingsFromName(name);
    };
    link.particleSettingsName = [](const TParticleSettings& preset) { return preset.name; };
    link.startEmitter = startEmitter;
    // The run ends when the property lets go of its pointer, which it does right after this.
    link.endEmitter = [](TEmitter&) {};
    setParticleCatalogueLink(std::move(link));
}
