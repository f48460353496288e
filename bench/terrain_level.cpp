// Levels of terrain polygons: loading one (the whole TLevel::Load, where every polygon is read,
// triangulated, bordered on both sides and given its chain of edges) and one fixed step of it
// (TLevel::Update: physics step, contact delivery, entity updates).
// "Terrain": 40 textured polygons of 60 vertices each; the game lets in as many as its proxy
// budget allows (a closed polygon brings one broad-phase proxy per vertex and creation stops at
// 1968, so 33 polygons with 1964 vertices load).
// "Pond": 40 polygons of 40 vertices, a pond 4000 pixels wide and 300 props (balls, crates,
// dominoes, anvils, spiked balls) dropped over them, which fits the budget; the step is timed
// after two seconds of falling, while the props still tumble, float and settle.
// The counters say what was loaded. Goals: load below 100 ms, a step below 2 ms.

#include "entities/b2_object.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/image.hpp"
#include "props/ground_edges.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/tile_images.hpp"

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kPolygons = 40;
constexpr int kProps = 300;
constexpr int kPondWidthPx = 4000;
constexpr int kCellsW = 160; // 5120 x 2400 pixels
constexpr int kCellsH = 75;

void writeLayer(const fs::path& path) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<Map>\n  <TileImage>Kelvoran.png</TileImage>\n"
        << "  <TileWidth>32</TileWidth>\n  <TileHeight>32</TileHeight>\n  <Overlap>0</Overlap>\n"
        << "  <TileCount>768</TileCount>\n  <Width>" << kCellsW << "</Width>\n  <Height>" << kCellsH
        << "</Height>\n  <Data>\n";
    for (int y = 0; y < kCellsH; ++y) {
        out << "    <D>";
        for (int x = 0; x < kCellsW; ++x)
            out << (x ? ",0" : "0");
        out << "</D>\n";
    }
    out << "  </Data>\n</Map>\n";
}

// 40 bumpy blobs of `vertices` vertices on an 8 x 5 grid, each listed clockwise on the screen,
// with fill, border and outer border; with `pond`, the pond under them and the props above.
void writeEntities(const fs::path& path, int vertices, bool pond) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<Entities>\n  <Gravity x=\"0.0\" y=\"-96.0\"/>\n";
    for (int p = 0; p < kPolygons; ++p) {
        const float cx = 320.0f + 600.0f * static_cast<float>(p % 8);
        const float cy = 300.0f + 450.0f * static_cast<float>(p / 8);
        out << "  <GroundEdges>\n    <opacity>1.000</opacity>\n    <zOrdering>" << (p * 7) % 5
            << "</zOrdering>\n    <texture>Dirt</texture>\n    <borderHeight>10.000</borderHeight>\n"
            << "    <outerBorderHeight>12.000</outerBorderHeight>\n";
        for (int v = 0; v < vertices; ++v) {
            const float a =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(v) / static_cast<float>(vertices);
            const float r = 180.0f + 40.0f * std::sin(5.0f * a + static_cast<float>(p));
            out << "    <E x=\"" << cx + r * std::cos(a) << "\" y=\"" << cy + r * std::sin(a) << "\"/>\n";
        }
        out << "  </GroundEdges>\n";
    }
    if (pond) {
        out << "  <Water x=\"2560\" y=\"2250\" width=\"" << kPondWidthPx << "\" height=\"300\"/>\n";
        const char* kinds[] = {"Ball", "Cube", "Domino", "Anvil", "SpikeBall"};
        for (int i = 0; i < kProps; ++i)
            out << "  <" << kinds[i % 5] << " x=\"" << 100 + (i % 60) * 82 << "\" y=\"" << 30 + (i / 60) * 36
                << "\"/>\n";
    }
    out << "</Entities>\n";
}

struct Setup {
    fs::path folder;
    fs::path previous;
    std::unique_ptr<TLevel> level;

    Setup() {
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("kelvoran_terrain_level_" + std::to_string(::getpid()));
        for (const auto& [name, vertices, pond] :
             {std::tuple{"Terrain", 60, false}, std::tuple{"Pond", 40, true}}) {
            const fs::path levelFolder = folder / "maps" / name;
            fs::create_directories(levelFolder);
            for (const char* layer : {"background.xml", "mainground.xml", "foreground.xml"})
                writeLayer(levelFolder / layer);
            writeEntities(levelFolder / "entities.xml", vertices, pond);
        }
        fs::current_path(folder);
        TileImages::setDefaultSheet(std::make_shared<platform::Image>(
            std::vector<platform::Pixmap>(TileImages::kSheetFrameCount, platform::Pixmap(32, 32)), 0));
        level = std::make_unique<TLevel>();
        TLevel::Init();
    }

    ~Setup() {
        TB2Object::removeAll();
        level.reset();
        TTween::removeAll();
        TileImages::setDefaultSheet(nullptr);
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void countTerrain(benchmark::State& state) {
    std::size_t vertices = 0, triangles = 0;
    for (const TGroundEdges* p : TGroundEdges::groundEdgesList()) {
        vertices += p->edgesList.size();
        triangles += (p->TrisList ? p->TrisList->size() : 0) + p->borderTrisList.size() +
                     p->outerBorderTrisList.size();
    }
    state.counters["polygons"] = static_cast<double>(TGroundEdges::groundEdgesList().size());
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["entities"] = static_cast<double>(TB2Object::Count());
    if (PhysicsWorld* world = TLevel::mainWorld())
        state.counters["proxies"] = static_cast<double>(world->world().GetProxyCount());
}

const char* levelName(const benchmark::State& state) {
    return state.range(0) == 0 ? "Terrain" : "Pond";
}

void BM_LoadTerrainLevel(benchmark::State& state) {
    Setup setup;
    state.SetLabel(levelName(state));
    for (auto _ : state) {
        if (TLevel::Load(levelName(state), 0) != 1) {
            state.SkipWithError("the level did not load");
            break;
        }
    }
    countTerrain(state);
    if (TGroundEdges::groundEdgesList().empty()) state.SkipWithError("no terrain was created");
}
BENCHMARK(BM_LoadTerrainLevel)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TerrainLevelStep(benchmark::State& state) {
    Setup setup;
    state.SetLabel(levelName(state));
    if (TLevel::Load(levelName(state), 0) != 1) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 120; ++i)
        TLevel::Update();
    for (auto _ : state)
        TLevel::Update();
    countTerrain(state);
}
BENCHMARK(BM_TerrainLevelStep)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
