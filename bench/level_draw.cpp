// One frame of the level drawn through its free camera (three tile layers, every cell a tile)
// in a 1024 x 768 window through the drawing extension and the OpenGL driver (run under Xvfb by
// `make bench`), for a level of 200 x 100 cells and one of 2000 x 1000 cells seen through the
// same view. Reports milliseconds per frame; the two should match, as only the visible cells are
// walked.

#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/window.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"
#include "shell/level/level.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/tiles/tile_images.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Window {
    std::shared_ptr<platform::Graphics> graphics;
    std::shared_ptr<platform::Image> sheet;
};

Window& window() {
    static Window made = [] {
        Window w;
        platform::setWindowTitle("Kelvoran level drawing benchmark");
        platform::setGraphicsDriver(getGLDriverExtension(), platform::GRAPHICS_BACKBUFFER);
        w.graphics = platform::openGraphics(1024, 768);
        if (!w.graphics) return w;
        platform::setVirtualResolution(1024, 768);
        virtualWidth = 1024;
        virtualHeight = 768;
        w.sheet = platform::loadAnimImage(std::string(KELVORAN_GAME_DIR) + "/maps/Kelvoran.png", 32, 32, 0,
                                          TileImages::kSheetFrameCount, platform::FILTEREDIMAGE);
        return w;
    }();
    return made;
}

std::shared_ptr<TTileSet> sheetTileSet(const std::shared_ptr<platform::Image>& sheet) {
    auto set = std::make_shared<TTileSet>();
    set->Init(kDefaultTileImageName, 32, 32, 0, TileImages::kSheetFrameCount, {});
    set->TileSetImage = TileImage{sheet, sheet->frameCount(), 32, 32};
    return set;
}

std::shared_ptr<TLayer> filledLayer(const std::shared_ptr<TTileSet>& set, int width, int height,
                                    float speed) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(height),
                                       std::vector<int>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 1 + (x * 7 + y * 13) % 1536;
    auto layer = std::make_shared<TLayer>();
    layer->Init(set, rows, width, height, 0);
    layer->ScrollSpeedX = layer->ScrollSpeedY = speed;
    return layer;
}

void drawLevelOf(benchmark::State& state, int width, int height) {
    Window& w = window();
    if (!w.graphics || !w.sheet) {
        state.SkipWithError("no window or no tile sheet");
        return;
    }
    TLevel level;
    const auto set = sheetTileSet(w.sheet);
    level.backgroundTileSet = level.mainTileSet = level.foregroundTileSet = set;
    level.backgroundLayer = filledLayer(set, width, height, 0.5f);
    level.mainLayer = filledLayer(set, width, height, 1.0f);
    level.foregroundLayer = filledLayer(set, width, height, 1.0f);
    // The same view into both levels.
    level.mainLayer->ScrollTo(3200, 1600);
    for (auto _ : state) {
        platform::cls();
        TLevel::draw();
        platform::flip(0);
    }
    TTween::removeAll();
}

void BM_DrawLevel200x100(benchmark::State& state) {
    drawLevelOf(state, 200, 100);
}
void BM_DrawLevel2000x1000(benchmark::State& state) {
    drawLevelOf(state, 2000, 1000);
}
BENCHMARK(BM_DrawLevel200x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLevel2000x1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
