// Loading a level folder whose three tile layers are 200 x 100 cells each: the whole TLevel::Load
// (teardown, three layer files, the physics world, the entities file). Reports milliseconds; the
// goal is a median below 100 ms.

#include "entities/tweens/tween.hpp"
#include "platform/gfx/image.hpp"
#include "shell/level/level.hpp"
#include "shell/tiles/tile_images.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// One layer file of width x height cells over the built-in tile sheet, every cell a tile.
void writeLayer(const fs::path& path, float speed) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<Map>\n  <TileImage>Kelvoran.png</TileImage>\n"
        << "  <TileWidth>32</TileWidth>\n  <TileHeight>32</TileHeight>\n  <Overlap>0</Overlap>\n"
        << "  <TileCount>768</TileCount>\n  <Width>" << kWidth << "</Width>\n  <Height>" << kHeight
        << "</Height>\n  <ScrollSpeedX>" << speed << "</ScrollSpeedX>\n  <ScrollSpeedY>" << speed
        << "</ScrollSpeedY>\n  <Data>\n";
    for (int y = 0; y < kHeight; ++y) {
        out << "    <D>";
        for (int x = 0; x < kWidth; ++x)
            out << (x ? "," : "") << 1 + (x * 7 + y * 13) % 1536;
        out << "</D>\n";
    }
    out << "  </Data>\n</Map>\n";
}

// A program folder in the temporary directory, made the working directory, with one level.
struct Setup {
    fs::path folder;
    fs::path previous;
    std::unique_ptr<TLevel> level;

    Setup() {
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("kelvoran_level_load_" + std::to_string(::getpid()));
        const fs::path levelFolder = folder / "maps" / "Bench";
        fs::create_directories(levelFolder);
        writeLayer(levelFolder / "background.xml", 0.5f);
        writeLayer(levelFolder / "mainground.xml", 1.0f);
        writeLayer(levelFolder / "foreground.xml", 1.0f);
        std::ofstream(levelFolder / "entities.xml")
            << "<?xml version=\"1.0\"?>\n<Entities>\n  <Gravity x=\"0.0\" y=\"-96.0\"/>\n</Entities>\n";
        fs::current_path(folder);
        // The built-in sheet is loaded at start-up, not by the level: a blank one stands in.
        TileImages::setDefaultSheet(std::make_shared<platform::Image>(
            std::vector<platform::Pixmap>(TileImages::kSheetFrameCount, platform::Pixmap(32, 32)), 0));
        level = std::make_unique<TLevel>();
        TLevel::Init();
    }

    ~Setup() {
        level.reset();
        TTween::removeAll();
        TileImages::setDefaultSheet(nullptr);
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void BM_LoadLevelOfThree200x100Layers(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        if (TLevel::Load("Bench", 0) != 1) {
            state.SkipWithError("the level did not load");
            break;
        }
    }
    const TLevel& level = *setup.level;
    for (const auto& layer : {level.backgroundLayer, level.mainLayer, level.foregroundLayer})
        if (!layer || layer->MapW != kWidth || layer->MapH != kHeight)
            state.SkipWithError("a layer was not read");
}
BENCHMARK(BM_LoadLevelOfThree200x100Layers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
