#pragma once
// Shared set-up of the start-up tests: a temporary program folder as working directory, the
// game's language file, a manual clock and a 2D driver that records what the loader draws.

#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/graphics.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/gfx/pixmap.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/program_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace startuptest {

/// One textured quad drawn: the size of the picture it came from and where it went.
struct Quad {
    int pictureWidth = 0;
    int pictureHeight = 0;
    float x0, y0, x1, y1, tx, ty, sx, sy, sw, sh;
    float alpha = 1;
};

class RecordingDriver;

class RecordingFrame : public platform::ImageFrame {
public:
    RecordingFrame(RecordingDriver& driver, int width, int height) : m_driver(driver), m_width(width), m_height(height) {}
    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
              float sh) override;
    void SetWrap(platform::TextureWrap, platform::TextureWrap) override {}
    float TextureScaleU() const override { return 1; }
    float TextureScaleV() const override { return 1; }

private:
    RecordingDriver& m_driver;
    int m_width, m_height;
};

/// Draws nothing; records the quads and the flips.
class RecordingDriver : public platform::Driver2D {
public:
    std::vector<Quad> quads;
    int flips = 0;
    float alpha = 1;
    /// The size of every frame made, in order.
    std::vector<std::pair<int, int>> framesMade;

    std::vector<platform::DisplayMode> GraphicsModes() override { return {}; }
    std::shared_ptr<platform::Graphics> AttachGraphics(void*, int) override { return nullptr; }
    std::shared_ptr<platform::Graphics> CreateGraphics(int, int, int, int, int) override { return nullptr; }
    void SetGraphics(const std::shared_ptr<platform::Graphics>&) override {}
    void Flip(int) override { ++flips; }
    std::shared_ptr<platform::ImageFrame> CreateFrameFromPixmap(const platform::Pixmap& pixmap, int) override {
        framesMade.emplace_back(pixmap.width(), pixmap.height());
        return std::make_shared<RecordingFrame>(*this, pixmap.width(), pixmap.height());
    }
    void SetBlend(int) override {}
    void SetAlpha(float a) override { alpha = a; }
    void SetColor(int, int, int) override {}
    void SetClsColor(int, int, int) override {}
    void SetViewport(int, int, int, int) override {}
    void SetTransform(float, float, float, float) override {}
    void SetLineWidth(float) override {}
    void Cls() override {}
    void Plot(float, float) override {}
    void DrawLine(float, float, float, float, float, float) override {}
    void DrawRect(float, float, float, float, float, float) override {}
    void DrawOval(float, float, float, float, float, float) override {}
    void DrawPoly(std::span<const float>, float, float, float, float) override {}
    void DrawPixmap(const platform::Pixmap&, float, float) override {}
    platform::Pixmap GrabPixmap(int, int, int width, int height) override { return platform::Pixmap(width, height); }
    void SetResolution(float, float) override {}

    /// The quads drawn from a picture of that size.
    std::vector<Quad> quadsOf(int width, int height) const {
        std::vector<Quad> found;
        for (const Quad& q : quads)
            if (q.pictureWidth == width && q.pictureHeight == height) found.push_back(q);
        return found;
    }
};

inline void RecordingFrame::Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy,
                                 float sw, float sh) {
    m_driver.quads.push_back(Quad{m_width, m_height, x0, y0, x1, y1, tx, ty, sx, sy, sw, sh, m_driver.alpha});
}

/// The six loading-screen pictures, each of its own size so that the quads tell them apart.
struct LoaderPicture {
    const char* file;
    int width;
    int height;
};
inline const std::vector<LoaderPicture>& loaderPictures() {
    static const std::vector<LoaderPicture> pictures{
        {"LoadingBackground.png", 64, 48},       {"loadingMagnet.png", 40, 30},
        {"loadingByeByeMagnet.png", 42, 32},     {"LoadingProgressBarBlue.png", 200, 10},
        {"LoadingProgressBarRed.png", 202, 12},  {"LoadingProgressBarOff.png", 204, 14}};
    return pictures;
}

/// A temporary program folder as working directory, with the loading pictures in
/// data/imagesets, the game's language file loaded, a manual clock at 1000 ms and the recording
/// driver installed.
class StartupFixture : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::filesystem::path previous;
    RecordingDriver driver;
    std::unique_ptr<platform::ManualClock> clock;

    void SetUp() override {
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() /
                 ("kelvoran_startup_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data" / "imagesets");
        std::filesystem::create_directories(folder / "maps");
        std::filesystem::current_path(folder);
        dataDir = "data/";
        mapsDir = "maps/";
        buildProgramPaths();
        hideLoading = 0;
        virtualWidth = 1024;
        virtualHeight = 768;
        for (const LoaderPicture& p : loaderPictures()) {
            platform::Pixmap pixmap(p.width, p.height);
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) pixmap.writePixel(x, y, 0xFF336699u);
            ASSERT_TRUE(pixmap.savePng(imagesetsFolder + p.file, true));
        }
        initLocaleModule();
        LoadLocaleFile(std::string(KELVORAN_SOURCE_DIR) + "/data/languages/languages.blf");
        SetCurrentLocale("en");
        clock = std::make_unique<platform::ManualClock>(1000);
        platform::setGraphicsDriver(&driver);
    }

    void TearDown() override {
        platform::setGraphicsDriver(nullptr);
        clock.reset();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
};

} // namespace startuptest
