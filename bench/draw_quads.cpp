// One frame of 5,000 textured quads through the drawing extension and the OpenGL driver,
// in a 1024 x 768 window (run under Xvfb by `make bench`). Reports milliseconds per frame.

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/window.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kQuads = 5000;

struct Scene {
    std::shared_ptr<platform::Graphics> graphics;
    std::shared_ptr<platform::Image> image;
    std::vector<float> positions;
};

Scene& scene() {
    static Scene s = [] {
        Scene made;
        platform::setWindowTitle("Kelvoran quads benchmark");
        platform::setGraphicsDriver(getGLDriverExtension(), platform::GRAPHICS_BACKBUFFER);
        made.graphics = platform::openGraphics(1024, 768);
        if (!made.graphics) return made;
        platform::setVirtualResolution(1024, 768);
        platform::Pixmap pixmap(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) pixmap.writePixel(x, y, 0xFF000000u | (x * 8u << 16) | (y * 8u << 8) | 128u);
        made.image = platform::createImage(pixmap, platform::FILTEREDIMAGE);
        made.image->midHandle();
        // Fixed positions spread over the screen (a small linear congruential sequence).
        unsigned seed = 12345;
        for (int i = 0; i < kQuads * 2; ++i) {
            seed = seed * 1103515245u + 12345u;
            made.positions.push_back(static_cast<float>((seed >> 8) % (i % 2 ? 768 : 1024)));
        }
        return made;
    }();
    return s;
}

// Each quad turned by its own angle; `size` is the quad's side in pixels (the image is 32).
void drawFrame(Scene& s, float size) {
    platform::cls();
    platform::setBlend(platform::ALPHABLEND);
    for (int i = 0; i < kQuads; ++i) {
        platform::setTransform(static_cast<float>(i % 360), size / 32, size / 32);
        platform::drawImage(*s.image, s.positions[i * 2], s.positions[i * 2 + 1]);
    }
    platform::setTransform(0, 1, 1);
    platform::flip(0);
}

void BM_DrawQuads(benchmark::State& state) {
    Scene& s = scene();
    if (!s.graphics) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    rotateScreen(0);
    zoomScreen(1);
    for (auto _ : state) drawFrame(s, static_cast<float>(state.range(0)));
    state.counters["quads"] = kQuads;
}
// 32-pixel quads (mostly fill) and 4-pixel quads (mostly the cost per call).
BENCHMARK(BM_DrawQuads)->Arg(32)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame with a turned and zoomed screen: every quad goes through the screen transform.
// The origin moves the scene's middle to the focus, so it stays on screen.
void BM_DrawQuadsTurnedScreen(benchmark::State& state) {
    Scene& s = scene();
    if (!s.graphics) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    focusScreenMiddle();
    rotateScreen(10);
    zoomScreen(0.8f);
    platform::setOrigin(-512, -384);
    for (auto _ : state) drawFrame(s, 32);
    platform::setOrigin(0, 0);
    rotateScreen(0);
    zoomScreen(1);
    focusScreenAt(0, 0);
    state.counters["quads"] = kQuads;
}
BENCHMARK(BM_DrawQuadsTurnedScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
