// Reading and writing an entities file of 2,000 simple entities (goals: load under 150 ms, save
// under 100 ms). The median of the repetitions is the figure to read.

#include "entities/entities_file.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/core/log.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times the round trip of a level's entities through its XML file, using a minimal entity type so
// that the file work dominates. `BenchLevel` sets up a temporary folder, a log and the main layer,
// and `fill` creates the crates. The load benchmark saves them once and then reads that file
// repeatedly, emptying the entity registry between reads; the save benchmark writes the same
// unchanged crates over and over.
constexpr int kEntities = 2000;

// A simple prop: the base properties and two of its own, no body (the file is what is measured).
class BenchCrate : public TB2Object {
  public:
    T_Int hits{this, 0, 0, 10, "hits", "Hits"};
    T_Float bounce{this, 0.5f, 0.0f, 2.0f, "bounce", "Bounce"};

    // The callback is empty because a crate needs no set-up beyond its properties. `fill` passes
    // null, as it has no XML element to read from.
    static std::shared_ptr<BenchCrate> Create(xmlNode* element) {
        return createEntity<BenchCrate>(element, [](BenchCrate&) {});
    }
    void Remove() override { removeFromLevel(); }
    void Update() override {}
    int Init() override {
        // Name and type number repeat those registered in the `BenchLevel` constructor; change
        // them together.
        nodeName = "BenchCrate";
        OType = 3;
        oldScaling = scaling.Get();
        return 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return nullptr; }
};

// `path` is built from `folder`, and members are initialised in declaration order, so `folder`
// must stay first.
struct BenchLevel {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvoran_bench_entities";
    std::string path = (folder / "entities.xml").string();
    TLayer layer;

    BenchLevel() {
        // Comes first because the log opened next lies in this folder.
        std::filesystem::create_directories(folder);
        openLog((folder / "bench.log").string());
        EntityFactory::instance().add<BenchCrate>("BenchCrate", 3);
        layer.maxLevelW = 6400;
        layer.maxLevelH = 2400;
        entityContext().mainLayer = &layer;
        entityContext().gravitySpinnerY = -10.0f;
    }
    // Crates are removed while the layer is still set, and the log is closed before its folder is
    // deleted.
    ~BenchLevel() {
        TB2Object::removeAll();
        entityContext().mainLayer = nullptr;
        closeLog();
        std::filesystem::remove_all(folder);
    }

    // 2,000 crates with a name, a position and a few changed properties each, as a level holds.
    void fill() {
        // Five rows of 400 crates, within the 6400 x 2400 layer. Crate 1234 is in column 34, row
        // 3: position (544, 192), density 3, and `hits` left alone since 1234 is not a multiple of
        // 3.
        for (int i = 0; i < kEntities; ++i) {
            auto crate = BenchCrate::Create(nullptr);
            crate->Pos.Set(b2Vec2(static_cast<float>(i % 400) * 16.0f, static_cast<float>(i / 400) * 64.0f));
            crate->name.Set("crate" + std::to_string(i));
            crate->density.Set(1.0f + static_cast<float>(i % 7));
            crate->friction.Set(0.4f);
            if (i % 3 == 0) crate->hits.Set(i % 10);
        }
    }
};

void BM_LoadEntities(benchmark::State& state) {
    BenchLevel level;
    level.fill();
    if (EntitiesFile::saveEntities(level.path) != 1) std::abort();
    // Without this the first load would add to the filled crates and the count would be 4000
    // instead of 2000.
    TB2Object::removeAll();
    for (auto _ : state) {
        if (EntitiesFile::loadEntities(level.layer, level.path) != 1) state.SkipWithError("not loaded");
        // The count check and the removal are kept out of the measured time; the count catches a
        // load that reports success but loses or doubles entities.
        state.PauseTiming();
        if (TB2Object::Count() != kEntities) state.SkipWithError("wrong entity count");
        TB2Object::removeAll();
        state.ResumeTiming();
    }
    state.counters["entities"] = kEntities;
}

void BM_SaveEntities(benchmark::State& state) {
    BenchLevel level;
    level.fill();
    for (auto _ : state)
        if (EntitiesFile::saveEntities(level.path) != 1) state.SkipWithError("not saved");
    state.counters["entities"] = kEntities;
    // The size must be read here, before `level` is destroyed and deletes the folder.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(level.path));
}

BENCHMARK(BM_LoadEntities)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveEntities)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
