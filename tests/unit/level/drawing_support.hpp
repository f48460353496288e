#pragma once
// Level drawing over the gfx tests' recording driver: graphics open, a tile sheet whose frames
// exist in frame order (so a recorded frame id is the frame index), and the recorded image draws
// read back with the drawing transform in force when each was made.

#include "unit/gfx/recording_driver.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/tiles/tile_set.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace level_test {

/// One image frame drawn: which frame, its quad corners, where, and the transform it had.
struct FrameDrawn {
    int frame = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; ///< local quad corners
    float x = 0, y = 0;                   ///< position with the origin added
    float ix = 1, iy = 0, jx = 0, jy = 1; ///< the drawing matrix

    /// The rotation of the matrix in degrees, 0 to 360.
    float rotationDeg() const {
        float a = std::atan2(jx, ix) * 180.0f / std::numbers::pi_v<float>;
        if (a < -0.01f) a += 360.0f;
        return a;
    }
    /// The scale along x of the matrix.
    float scaleX() const { return std::hypot(ix, jx); }
};

/// The recording driver installed with 1024 x 768 graphics, and a tile sheet.
class DrawingFixture {
  public:
    gfxtest::RecordingDriver driver;

    DrawingFixture() {
        platform::setGraphicsDriver(&driver);
        graphics = platform::openGraphics(1024, 768);
        platform::setVirtualResolution(1024, 768);
    }
    ~DrawingFixture() {
        platform::setOrigin(0, 0);
        platform::setTransform(0, 1, 1);
        graphics.reset();
        platform::closeGraphics();
        platform::setGraphicsDriver(nullptr);
    }
    DrawingFixture(const DrawingFixture&) = delete;
    DrawingFixture& operator=(const DrawingFixture&) = delete;

    /// A sheet of `frames` frames of size x size pixels whose driver frames are made now, in
    /// order, so that frame id i is frame i. Calls recorded so far are dropped.
    std::shared_ptr<platform::Image> sheet(int frames, int size = 32) {
        auto image = std::make_shared<platform::Image>(
            std::vector<platform::Pixmap>(static_cast<std::size_t>(frames), platform::Pixmap(size, size)), 0);
        const int first = driver.framesMade;
        for (int i = 0; i < frames; ++i)
            image->frame(i);
        frameBase = first;
        driver.calls.clear();
        return image;
    }

    /// A tile set over `image` as the tile-layer file would give it.
    static std::shared_ptr<TTileSet> tileSet(const std::shared_ptr<platform::Image>& image, int tileW,
                                             int tileH, int overlap, int tileCount,
                                             std::vector<std::vector<int>> sequences = {}) {
        auto set = std::make_shared<TTileSet>();
        set->Init("sheet.png", tileW, tileH, overlap, tileCount, std::move(sequences));
        if (image) set->TileSetImage = TileImage{image, image->frameCount(), image->width(), image->height()};
        return set;
    }

    /// The image draws recorded since the last call, in order.
    std::vector<FrameDrawn> takeDraws() {
        std::vector<FrameDrawn> draws;
        FrameDrawn current;
        for (const gfxtest::Call& call : driver.calls) {
            if (call.name == "SetTransform") {
                current.ix = call.args[0];
                current.iy = call.args[1];
                current.jx = call.args[2];
                current.jy = call.args[3];
            } else if (call.name == "FrameDraw") {
                FrameDrawn drawn = current;
                drawn.frame = static_cast<int>(call.args[0]) - frameBase;
                drawn.x0 = call.args[1];
                drawn.y0 = call.args[2];
                drawn.x1 = call.args[3];
                drawn.y1 = call.args[4];
                drawn.x = call.args[5];
                drawn.y = call.args[6];
                draws.push_back(drawn);
            }
        }
        driver.calls.clear();
        return draws;
    }

  private:
    std::shared_ptr<platform::Graphics> graphics;
    int frameBase = 0;
};

} // namespace level_test
