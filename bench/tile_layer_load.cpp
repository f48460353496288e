// Loading the three tile-layer files of a level of 200 x 100 cells each (goal: under 100 ms for
// the three together). The median of the repetitions is the figure to read.

#include "platform/log.hpp"
#include "shell/tiles/map_file.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Writes one layer file of realistic content: mostly tiles, some empty and animated cells.
void writeLayer(const std::string& path, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> code(-3, 768 * 4);
    std::vector<std::vector<int>> rows(kHeight, std::vector<int>(kWidth));
    for (auto& row : rows)
        for (int& cell : row)
            cell = random() % 5 == 0 ? 0 : code(random);
    auto set = std::make_shared<TTileSet>();
    set->Init("Kelvoran.png", 32, 32, 0, 768, {{678, 2000, 1, 679, 80,  1, 680, 110, 1, 681, 140, 1,
                                                682, 1000, 1, 681, 140, 1, 680, 110, 1, 679, 80,  1}});
    TLayer layer;
    layer.Init(set, rows, kWidth, kHeight, 0);
    layer.ScrollSpeedX = layer.ScrollSpeedY = 0.5f;
    if (MapFile::saveMap(*set, layer, path) != 1) std::abort();
}

void BM_LoadThreeLayers(benchmark::State& state) {
    platform::setLogSink([](platform::LogLevel, const std::string&) {});
    const auto folder = std::filesystem::temp_directory_path() / "kelvoran_bench_tile_layers";
    std::filesystem::create_directories(folder);
    const std::string names[] = {"background.xml", "mainground.xml", "foreground.xml"};
    for (unsigned i = 0; i < 3; ++i)
        writeLayer((folder / names[i]).string(), 1234 + i);

    std::shared_ptr<TTileSet> sets[3];
    std::shared_ptr<TLayer> layers[3];
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            if (MapFile::LoadMap(sets[i], layers[i], (folder / names[i]).string(), i == 1 ? 1 : 0) != 1)
                state.SkipWithError("a layer file did not load");
        benchmark::DoNotOptimize(layers[2]->MapData.data());
    }
    state.counters["cells"] = 3.0 * kWidth * kHeight;
    std::filesystem::remove_all(folder);
    platform::setLogSink({});
}

BENCHMARK(BM_LoadThreeLayers)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A hostile layer file: 16,000 one-cell rows and one row of 16,000 cells, which padded to the
// longest row would be 256 million cells (1 GiB). It must be refused quickly without allocating
// that (goal: under 50 ms, and the process's peak memory stays far below the padded size).
void BM_RefuseRowsOfVeryDifferentLengths(benchmark::State& state) {
    platform::setLogSink([](platform::LogLevel, const std::string&) {});
    const auto folder = std::filesystem::temp_directory_path() / "kelvoran_bench_hostile_layer";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "mainground.xml").string();
    {
        std::string text = "<Map><Width>4</Width><Height>4</Height><Data>";
        for (int i = 0; i < 16000; ++i)
            text += "<D>1</D>";
        text += "<D>1";
        for (int i = 1; i < 16000; ++i)
            text += ",1";
        text += "</D></Data></Map>";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    std::shared_ptr<TTileSet> set;
    std::shared_ptr<TLayer> layer;
    for (auto _ : state)
        if (MapFile::LoadMap(set, layer, path, 0, {}) != 0)
            state.SkipWithError("the hostile layer was loaded");
    std::filesystem::remove_all(folder);
    platform::setLogSink({});
}

BENCHMARK(BM_RefuseRowsOfVeryDifferentLengths)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
