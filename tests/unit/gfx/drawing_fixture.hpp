#pragma once
// The drawing layer over a recording driver with graphics open.

#include "recording_driver.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace gfxtest {

/// True when both pixmaps have the same size and the same bytes.
inline bool samePixels(const platform::Pixmap& a, const platform::Pixmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.pixels(), b.pixels(), static_cast<std::size_t>(a.pitch()) * a.height()) == 0;
}

class DrawingTest : public ::testing::Test {
protected:
    RecordingDriver fake;

    void SetUp() override {
        platform::setGraphicsDriver(&fake);
        ASSERT_TRUE(platform::openGraphics(640, 480));
        fake.calls.clear();
    }

    void TearDown() override {
        platform::closeGraphics();
        platform::setGraphicsDriver(nullptr);
        platform::setAutoMidHandle(false);
        platform::setAutoImageFlags(platform::MASKEDIMAGE | platform::FILTEREDIMAGE);
        platform::setMaskColor(0, 0, 0);
        platform::setImageFont(nullptr);
    }
};

} // namespace gfxtest
