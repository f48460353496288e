#pragma once
// What the particle and emitter properties need of the particle presets and the emitter pool.
// The particle system installs it when it starts; until then the properties work by name alone
// and hold no running emitter.

#include <functional>
#include <memory>
#include <string>

class TB2Object;
class TEmitter;
class TParticleSettings;

/// The particle presets and the emitter pool as the properties see them.
struct ParticleCatalogueLink {
    /// The particle preset of that name (any case); for a name the catalogue lacks, a fresh
    /// default preset named "default".
    std::function<std::shared_ptr<TParticleSettings>(const std::string& name)> findParticleSettings;
    /// The preset's own name.
    std::function<std::string(const TParticleSettings& preset)> particleSettingsName;
    /// Starts an emitter for `owner` from the emitter and particle presets of those names
    /// (defaults for names the catalogues lack); null when particles are off or the pool has no
    /// free emitter.
    std::function<std::shared_ptr<TEmitter>(TB2Object* owner, const std::string& emitterName,
                                            const std::string& particleName)>
        startEmitter;
    /// Ends a running emitter.
    std::function<void(TEmitter& emitter)> endEmitter;
};

/// Installs the link (an empty one removes it).
void setParticleCatalogueLink(ParticleCatalogueLink link);
/// The installed link.
const ParticleCatalogueLink& particleCatalogueLink();
