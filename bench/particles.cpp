// The particle system at full load: 2,000 live particles of the built-in presets and 60 live
// emitters. Reports the time of one particle step (tweens, emitters, particles) and, in a
// 1024 x 768 window (run under Xvfb by `make bench`), of one camera view's culling and five
// layer passes.

#include "entities/assets/default_catalogues.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/window.hpp"
#include "shell/physics/cs.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kParticles = 2000;
constexpr int kEmitters = 60;

struct Load {
    std::unique_ptr<platform::ManualClock> clock;
    std::shared_ptr<platform::Graphics> graphics;
};

// The catalogues with the built-ins, the pools full: every built-in particle preset in turn,
// made long-lived so the load stays at 2,000, spread over a 1024 x 768 view; 60 looping
// emitters of the built-in emitter presets, which find the particle pool empty.
Load& load(bool withWindow) {
    static Load l;
    if (withWindow && !l.graphics) {
        platform::setWindowTitle("Kelvoran particles benchmark");
        platform::setGraphicsDriver(getGLDriverExtension(), platform::GRAPHICS_BACKBUFFER);
        l.graphics = platform::openGraphics(1024, 768);
        if (l.graphics) {
            platform::setVirtualResolution(1024, 768);
            TCS::SetViewportCulling(0, 0, 1024, 768);
        }
    }
    if (l.clock) return l;
    l.clock = std::make_unique<platform::ManualClock>(1000);
    qualityRendering = 1;
    seedRandom(7);
    // The built-in skins the presets draw from, from the embedded images.
    platform::registerBuiltinFiles();
    platform::setAutoMidHandle(true);
    for (const DefaultSkin& skin : defaultSkins())
        if (skin.name == "Particles 32" || skin.name == "Particles 64" || skin.name == "Splash")
            TSkinEditor::loadSkin(skin.name, skin.url, skin.width, skin.height, skin.frames, skin.flags,
                                  skin.repeat, 1);
    createDefaultParticles();
    TEmitter::restart(kEmitters);
    TParticle::restart(kParticles);

    std::vector<std::shared_ptr<TParticleSettings>> presets;
    for (const TListObj& entry : *TParticleEditor::GetInstance()->List) {
        auto preset = std::make_shared<TParticleSettings>();
        TParticleSettings::copyParticleSettings(*static_cast<TParticleSettings*>(entry.obj.get()), *preset);
        preset->lifeTime = 1e9f;
        preset->lifeTimeVariance = 0;
        presets.push_back(preset);
    }
    for (int i = 0; i < kParticles; ++i)
        TParticle::SpawnParticle(*presets[static_cast<std::size_t>(i) % presets.size()], randomFloat(0, 1024),
                                 randomFloat(0, 768));

    const auto& emitters = *TEmitterEditor::GetInstance()->List;
    for (int i = 0; i < kEmitters; ++i) {
        const auto& emitter = *static_cast<TEmitterSettings*>(
            emitters[static_cast<std::size_t>(i) % emitters.size()].obj.get());
        auto looping = std::make_shared<TEmitterSettings>();
        TEmitterSettings::copyEmitterSettings(emitter, *looping);
        looping->tweenType = 2;
        looping->explosion = 0;
        looping->X.setValues(512, 512);
        looping->Y.setValues(384, 384);
        TEmitter::SpawnEmitter(*looping, *presets[static_cast<std::size_t>(i) % presets.size()], nullptr);
    }
    return l;
}

void BM_ParticleStep(benchmark::State& state) {
    Load& l = load(false);
    for (auto _ : state) {
        l.clock->advance(33);
        TTween::UpdateAll();
        TEmitter::updateAll();
        TParticle::updateAll();
    }
    state.counters["particles"] = TParticle::liveCount();
    state.counters["emitters"] = TEmitter::liveCount();
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ParticleView(benchmark::State& state) {
    Load& l = load(true);
    if (!l.graphics) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        platform::cls();
        TParticle::cullingBatchAll();
        for (int layer = 0; layer < TParticle::layerCount; ++layer)
            TParticle::drawLayer(layer);
        TParticle::clearDrawList();
        platform::flip(0);
    }
    state.counters["particles"] = TParticle::liveCount();
}
BENCHMARK(BM_ParticleView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
