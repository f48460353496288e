// Start-up cost of the built-in catalogues and the per-step cost of spatial sound.
// BM_CreateDefaultSkins: decoding and cutting the 281 built-in pictures from the embedded files
// (part of the start-up time before the title level shows). BM_CreateDefaultAudios: decoding
// the 67 built-in sounds. BM_CheckAll: one `T_Audio::checkAll` over 200 looping effects placed from
// their bodies for one listener (goal: well under 1 ms per fixed step). Sounds play on the silent driver.

#include "entities/assets/audio_editor.hpp"
#include "entities/assets/audio_listeners.hpp"
#include "entities/b2_object.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/assets/skin_editor.hpp"
#include "platform/audio/audio.hpp"
#include "platform/embedded_files.hpp"

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

void enterProgramFolder() {
    platform::registerBuiltinFiles();
    std::filesystem::current_path(KELVORAN_GAME_DIR);
    catalogueLevelName() = "Kelvoran";
}

void BM_CreateDefaultSkins(benchmark::State& state) {
    enterProgramFolder();
    for (auto _ : state) {
        TSkinEditor::GetInstance()->Reset(1);
        createDefaultSkins();
        benchmark::DoNotOptimize(TSkinEditor::GetInstance()->Count());
    }
}
BENCHMARK(BM_CreateDefaultSkins)->Unit(benchmark::kMillisecond);

void BM_CreateDefaultAudios(benchmark::State& state) {
    enterProgramFolder();
    platform::setAudioDriver("null");
    for (auto _ : state) {
        TAudioEditor::GetInstance()->Reset(1);
        createDefaultAudios();
        benchmark::DoNotOptimize(TAudioEditor::GetInstance()->Count());
    }
}
BENCHMARK(BM_CreateDefaultAudios)->Unit(benchmark::kMillisecond);

// An entity that plays one looping effect from its body.
class Emitter : public TB2Object {
  public:
    T_Audio sound{this, "Waterfall", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "sound"};
    void Remove() override {
        sound.Remove();
        RemoveSuper();
    }
    void Update() override {}
    int Init() override { return 1; }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return nullptr; }
};

void BM_CheckAll(benchmark::State& state) {
    enterProgramFolder();
    platform::setAudioDriver("null");
    TAudioEditor::GetInstance()->Reset(1);
    createDefaultAudios();
    b2World world(b2Vec2(0.0f, -10.0f));
    std::vector<std::unique_ptr<Emitter>> emitters;
    for (int i = 0; i < 200; ++i) {
        auto emitter = std::make_unique<Emitter>();
        b2BodyDef def;
        def.position.Set(static_cast<float>(i % 40) * 3.0f - 60.0f, static_cast<float>(i / 40) * 5.0f);
        emitter->body = world.CreateBody(&def);
        emitter->sound.PlayAudio(1);
        emitters.push_back(std::move(emitter));
    }
    SoundListeners listeners;
    listeners.players.push_back(b2Vec2(0.0f, 0.0f));
    setSoundListenerSource([listeners] { return listeners; });
    for (auto _ : state)
        T_Audio::checkAll();
    T_Audio::deleteAllT_Audio();
}
BENCHMARK(BM_CheckAll)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
