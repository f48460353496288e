#pragma once
// A particle system ready to run in the tests: an injected clock, particles switched on, a fixed
// random seed, empty catalogues, fresh pools and the particle skins with their frame counts.

#include "entities/assets/default_catalogues.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace particle_test {

/// The skins particle presets name, by lower-case name, with their frame counts.
inline const std::map<std::string, int>& particleSkins() {
    static const std::map<std::string, int> skins{{"particles 32", 64}, {"particles 64", 64}, {"splash", 16}};
    return skins;
}

inline std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

/// Registers the particle skins in the skin catalogue as the built-in skin table gives them,
/// from the embedded images.
inline void registerParticleSkins() {
    platform::registerBuiltinFiles();
    TSkinEditor::GetInstance()->Reset(1);
    for (const DefaultSkin& skin : defaultSkins())
        if (particleSkins().count(lowered(skin.name)))
            TSkinEditor::loadSkin(skin.name, skin.url, skin.width, skin.height, skin.frames, skin.flags,
                                  skin.repeat, 1);
}

/// A test name made of `text`: letters and digits kept, every other character becomes "_".
inline std::string testName(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    return out;
}

/// The fixture: time stands at 1000 ms; `step` advances it and runs what the level runs.
class ParticleTest : public testing::Test {
  protected:
    platform::ManualClock clock{1000};
    int savedQuality = qualityRendering;

    void SetUp() override {
        qualityRendering = 1;
        seedRandom(1234);
        TTween::removeAll();
        registerParticleSkins();
        TEmitterEditor::getInstance().Reset(1);
        TParticleEditor::getInstance().Reset(1);
        TEmitter::restart(60);
        TParticle::restart(2000);
    }

    void TearDown() override {
        TEmitter::restart(0);
        TParticle::restart(0);
        TTween::removeAll();
        TEmitterEditor::getInstance().Reset(1);
        TParticleEditor::getInstance().Reset(1);
        TSkinEditor::GetInstance()->Reset(1);
        qualityRendering = savedQuality;
    }

    /// One particle step of the level: the clock moves by `ms`, tweens advance, then emitters
    /// and particles.
    void step(int ms = 33) {
        clock.advance(ms);
        TTween::UpdateAll();
        TEmitter::updateAll();
        TParticle::updateAll();
    }

    /// A particle preset that lives `lifeTime` ms on "Particles 32".
    static std::shared_ptr<TParticleSettings> longLivedParticle(float lifeTime = 100000.0f) {
        auto preset = TParticleSettings::getDefault();
        preset->name = "test particle";
        preset->lifeTime = lifeTime;
        return preset;
    }

    /// An emitter preset placed at (x, y) with its position locked.
    static std::shared_ptr<TEmitterSettings> placedEmitter(float x, float y) {
        auto preset = TEmitterSettings::getDefault();
        preset->name = "test emitter";
        preset->X.setValues(x, x);
        preset->Y.setValues(y, y);
        preset->lockXPosition = 1;
        preset->lockYPosition = 1;
        return preset;
    }
};

} // namespace particle_test
