// Composing a moving or sticky block's picture from its nine skins, once per `Init`: the
// default 64 x 64 block, the largest 480 x 480 block, and a large block whose centre skin has
// eight frames (one composed frame each).
#include "mechanisms/nine_slice_picture.hpp"

#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<platform::Image> skin(int side, int frames, std::uint32_t seed) {
    std::vector<platform::Pixmap> pixmaps;
    for (int i = 0; i < frames; ++i) {
        platform::Pixmap p(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                // Opaque and half-transparent texels, as skins have them.
                p.writePixel(x, y,
                             ((x + y) % 3 == 0 ? 0x80000000u : 0xFF000000u) |
                                 ((seed * 2654435761u + static_cast<std::uint32_t>(x * 31 + y)) & 0xFFFFFFu));
        pixmaps.push_back(std::move(p));
    }
    return std::make_shared<platform::Image>(std::move(pixmaps), 0);
}

void compose(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    std::vector<std::shared_ptr<platform::Image>> held;
    NineSlicePieces pieces{};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        held.push_back(skin(16, i == 0 ? frames : 1, static_cast<std::uint32_t>(i)));
        pieces[i] = held.back().get();
    }
    for (auto _ : state) {
        auto picture =
            composeNineSlicePicture(pieces, static_cast<float>(side), static_cast<float>(side), 1.0f);
        benchmark::DoNotOptimize(picture);
    }
    state.counters["pixels"] = static_cast<double>(side) * side * frames;
}

} // namespace

BENCHMARK(compose)->Args({64, 1})->Args({480, 1})->Args({480, 8})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
