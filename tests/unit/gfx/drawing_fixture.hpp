#pragma once
// The drawing layer over a recording driver with graphics open.

#include "recording_driver.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"

#include <gtest/gtest.h>

namespace gfxtest {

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
