#pragma once
// The drawing extension over a recording driver, installed as the drawing layer's driver, with
// its OpenGL-only steps recorded instead of sent to OpenGL.

#include "recording_driver.hpp"

#include "platform/gfx/draw2d.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"
#include "shell/draw/ogl_image_frame.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace gfxtest {

/// A textured-polygon frame whose finished polygon is recorded instead of drawn.
class RecordingOGLFrame : public TOGLImageFrame {
public:
    std::vector<std::vector<float>> polygons;

protected:
    void emitPolygon(const std::vector<float>& xyst) override { polygons.push_back(xyst); }
};

/// The OpenGL extension with its blend factors and textured polygons recorded.
class TestExtension : public TGLExtended2DDriver {
public:
    std::vector<std::pair<unsigned, unsigned>> glBlends;
    std::vector<Call> polyImages; ///< (vertex count, hx, hy, x, y) per DrawPolyImage
    std::vector<std::vector<float>> polyVertices;

    void DrawPolyImage(std::span<const float> vertices, platform::ImageFrame* frame, float hx, float hy, float x,
                       float y) override {
        polyImages.push_back({"DrawPolyImage", {float(vertices.size()), hx, hy, x, y}});
        polyVertices.emplace_back(vertices.begin(), vertices.end());
        EXPECT_NE(frame, nullptr);
    }

protected:
    void applyGLBlend(unsigned source, unsigned destination) override { glBlends.emplace_back(source, destination); }
};

class ExtensionTest : public ::testing::Test {
protected:
    RecordingDriver fake;
    TestExtension ext;

    void SetUp() override {
        ASSERT_EQ(ext.Create(&fake), &ext);
        platform::setGraphicsDriver(&ext);
    }

    void TearDown() override {
        platform::closeGraphics();
        platform::setGraphicsDriver(nullptr);
    }

    /// A window of w x h pixels showing a virtual screen of vw x vh in border mode `mode`.
    void open(int w, int h, float vw, float vh, int mode) {
        ASSERT_TRUE(platform::openGraphics(w, h));
        platform::setVirtualResolution(vw, vh);
        applyBorderMode(mode);
        fake.calls.clear();
    }
};

/// The matrix the drawing layer sends for a rotation in degrees and a scale.
inline std::vector<float> matrixOf(float degrees, float sx, float sy) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {float(std::cos(r) * sx), float(-std::sin(r) * sy), float(std::sin(r) * sx), float(std::cos(r) * sy)};
}

inline void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance = 1e-3f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
}

} // namespace gfxtest
