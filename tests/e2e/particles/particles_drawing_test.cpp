// Particles drawn through the level's layer passes into a real window, checked on the pixels.

#include "entities/particles/emitter.hpp"
#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_settings.hpp"
#include "entities/assets/skin.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/window.hpp"
#include "shell/physics/cs.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"
#include "shell/draw/view_state.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Level x minus 100 gives screen x, so the level position 400 used by the tests lands on pixel
// 300.
constexpr float kScrollX = 100.0f; // the camera looks at level x 100 to 740

struct Rgb {
    int r, g, b;
};

// The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFFFF0000 gives
// {255, 0, 0}.
Rgb rgbAt(const platform::Pixmap& p, int x, int y) {
    const std::uint32_t px = p.readPixel(x, y);
    return {int((px >> 16) & 255), int((px >> 8) & 255), int(px & 255)};
}

// Alpha is masked off before comparing. The loop takes its bounds from `a`, so `b` must be at
// least as large; the tests pass two pictures from drawView, which share one size.
int differingPixels(const platform::Pixmap& a, const platform::Pixmap& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.readPixel(x, y) & 0xFFFFFFu) != (b.readPixel(x, y) & 0xFFFFFFu)) ++count;
    return count;
}

class ParticlesOnScreen : public testing::Test {
  protected:
    std::unique_ptr<platform::ManualClock> clock;
    std::shared_ptr<platform::Image> image;
    // Read when the fixture is constructed, before SetUp overwrites the global setting, so
    // TearDown can put the earlier value back.
    int savedQuality = qualityRendering;

    void SetUp() override {
        platform::setWindowTitle("Kelvoran particles test");
        platform::setGraphicsDriver(getGLDriverExtension(), platform::GRAPHICS_BACKBUFFER);
        ASSERT_TRUE(platform::openGraphics(kWidth, kHeight));
        platform::setVirtualResolution(kWidth, kHeight);
        // The dark blue matters to the tests: it has no red or green to confuse with a particle,
        // and its blue of 64 shows whether a mask covered it.
        platform::setClsColor(0, 0, 64);

        // A skin "test" of four white 16 x 16 frames, handle at the centre.
        platform::Pixmap strip(64, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x)
                strip.writePixel(x, y, 0xFFFFFFFFu);
        // 64 pixels of strip at 16 per frame make the four frames.
        image = platform::createAnimImage(strip, 16, 16, 0, 4, 0);
        image->midHandle();
        auto skin = std::make_shared<TSkin>();
        skin->name = "test";
        skin->image = image;
        // The skin list is emptied first, then holds just this skin, which redParticle finds by
        // its name; presets can therefore be built only after this point.
        TSkinEditor::GetInstance()->Reset(1);
        TSkinEditor::GetInstance()->addNewNamedObject(skin, skin->name, 0);

        clock = std::make_unique<platform::ManualClock>(1000);
        qualityRendering = 1;
        // A fixed seed makes the random numbers repeat from run to run.
        seedRandom(99);
        TTween::removeAll();
        TEmitter::restart(60);
        TParticle::restart(2000);

        // The camera pass: viewport, culling rectangle and origin of the level's main layer.
        TCS::SetViewportCulling(0, 0, kWidth, kHeight);
        // The view state and the platform's origin are given the same camera shift and have to
        // agree.
        ViewState::current().originX = -kScrollX;
        ViewState::current().originY = 0.0f;
        platform::setOrigin(-kScrollX, 0.0f);
    }

    // Emitters, particles and tweens go first, while the skins, the clock and the window they were
    // used with still exist; the window closes last.
    void TearDown() override {
        TEmitter::restart(0);
        TParticle::restart(0);
        TTween::removeAll();
        TSkinEditor::GetInstance()->Reset(1);
        qualityRendering = savedQuality;
        ViewState::current() = ViewState();
        clock.reset();
        platform::closeGraphics();
    }

    /// A red particle preset of layer `layer` that stays where it is released, 32 x 32 pixels.
    std::shared_ptr<TParticleSettings> redParticle(int layer) {
        auto preset = std::make_shared<TParticleSettings>();
        preset->name = "red";
        preset->setSkin("test");
        // Far longer than any test runs: the longest advances the clock by 20 steps of 33, or 660,
        // so no particle expires and live counts change only through releases.
        preset->lifeTime = 60000;
        preset->layer = layer;
        preset->blend = platform::ALPHABLEND;
        preset->lockColor = 1;
        preset->redColor.setValues(255, 255);
        preset->alpha.setValues(1, 1);
        // Twice the 16 pixel frame gives the 32 pixels. Equal bounds, here and in the other
        // setValues calls, leave no spread.
        preset->xScale.setValues(2, 2);
        preset->lockSize = 1;
        preset->lockFrame = 1;
        return preset;
    }

    /// An emitter preset releasing 20 particles a second at level (x, y).
    static std::shared_ptr<TEmitterSettings> emitterAt(float x, float y) {
        auto preset = TEmitterSettings::getDefault();
        preset->quantity = 20;
        preset->X.setValues(x, x);
        preset->Y.setValues(y, y);
        preset->lockXPosition = 1;
        preset->lockYPosition = 1;
        return preset;
    }

    // Ten steps advance the clock by 330 ms, enough for about six releases at 20 a second.
    // Emitters are updated before particles, so a particle released in a step is also updated in
    // it.
    void particleSteps(int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(33);
            TTween::UpdateAll();
            TEmitter::updateAll();
            TParticle::updateAll();
        }
    }

    /// One camera view: the level background, the culling pass and the layer passes given.
    platform::Pixmap drawView(std::initializer_list<int> layers) {
        // The culling pass fills the draw lists that drawLayer reads, so it must come first;
        // clearing them afterwards lets the next view start from empty lists. The picture is
        // grabbed without a flip.
        platform::cls();
        TParticle::cullingBatchAll();
        for (int layer : layers)
            TParticle::drawLayer(layer);
        TParticle::clearDrawList();
        return platform::grabPixmap(0, 0, kWidth, kHeight);
    }
};

TEST_F(ParticlesOnScreen, AStartedEmitterDrawsItsParticlesInItsLayer) {
    // Taken before anything is released, this is the bare background the later pictures are
    // compared with.
    const platform::Pixmap empty = drawView({0, 1, 2, 3, 4});
    EmitterHandle handle = TEmitter::SpawnEmitter(*emitterAt(400, 240), *redParticle(2), nullptr);
    ASSERT_TRUE(handle);
    particleSteps(10);
    ASSERT_GT(TParticle::liveCount(), 0);

    const platform::Pixmap withParticles = drawView({2});
    EXPECT_GT(differingPixels(empty, withParticles), 100);
    // Level (400, 240) is on screen at (300, 240): 32 x 32 pixels with the particle's scale.
    const Rgb centre = rgbAt(withParticles, 300, 240);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    // With its centre at 300 the particle reaches 16 pixels to each side, so pixel 320 is
    // background again.
    EXPECT_LT(rgbAt(withParticles, 300 + 20, 240).r, 40);

    // The other layers do not draw them.
    EXPECT_EQ(differingPixels(empty, drawView({0, 1, 3, 4})), 0);

    // The layer pass leaves the drawing state as it found it.
    platform::setBlend(platform::SOLIDBLEND);
    // A known state that differs from the preset's alpha blend, so a blend left behind by the
    // layer pass would show.
    platform::setTransform(0, 1, 1);
    TParticle::cullingBatchAll();
    TParticle::drawLayer(2);
    TParticle::clearDrawList();
    EXPECT_EQ(platform::getBlend(), platform::SOLIDBLEND);
    EXPECT_EQ(platform::getRotation(), 0.0f);
    TEmitter::RemoveEmitter(handle);
}

// The view covers level x 100 to 740: the particle at 2000 is culled and the one at 400 is listed.
TEST_F(ParticlesOnScreen, ParticlesOutOfViewAreNotListed) {
    TParticle::SpawnParticle(*redParticle(1), 2000, 240);
    TParticle::SpawnParticle(*redParticle(1), 400, 240);
    particleSteps(1);
    TParticle::cullingBatchAll();
    EXPECT_EQ(TParticle::drawListSize(1, false), 1);
    TParticle::clearDrawList();
}

TEST_F(ParticlesOnScreen, MasksAreDrawnBlackUnderneath) {
    auto masked = redParticle(3);
    masked->drawMask = 1;
    masked->blend = platform::LIGHTBLEND; // added onto the black mask, it shows pure red
    TParticle::SpawnParticle(*masked, 400, 240);
    particleSteps(1);
    TParticle::cullingBatchAll();
    EXPECT_EQ(TParticle::drawListSize(3, true), 1);
    // drawView runs a culling pass of its own, so the list is emptied before it.
    TParticle::clearDrawList();
    const Rgb centre = rgbAt(drawView({3}), 300, 240);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 20); // the background's blue was masked out
}

TEST_F(ParticlesOnScreen, ScreenParticlesIgnoreTheCamera) {
    auto onScreen = redParticle(4);
    onScreen->lockCamera = 1;
    // As a level position, x 50 would fall at screen x -50, out of view; red at pixel (50, 50)
    // proves the position is taken as a screen position.
    TParticle::SpawnParticle(*onScreen, 50, 50);
    particleSteps(1);
    const platform::Pixmap frame = drawView({4});
    EXPECT_GT(rgbAt(frame, 50, 50).r, 200);
    float ox = 0, oy = 0;
    platform::getOrigin(ox, oy);
    // The camera's origin is back in place after the layer was drawn without it.
    EXPECT_EQ(ox, -kScrollX);
}

TEST_F(ParticlesOnScreen, QualityRenderingZeroSwitchesTheSystemOff) {
    const platform::Pixmap empty = drawView({0, 1, 2, 3, 4});
    EmitterHandle handle = TEmitter::SpawnEmitter(*emitterAt(400, 240), *redParticle(2), nullptr);
    particleSteps(10);
    const int live = TParticle::liveCount();
    ASSERT_GT(live, 0);

    qualityRendering = 0;
    EXPECT_EQ(differingPixels(empty, drawView({0, 1, 2, 3, 4})), 0);
    // With the setting at 0 the emitter releases nothing during these steps, and the particles
    // already alive are kept.
    particleSteps(10);
    EXPECT_EQ(TParticle::liveCount(), live);
    EXPECT_EQ(TParticle::SpawnParticle(*redParticle(2), 400, 240), nullptr);

    // The kept particles are drawn again without any further step.
    qualityRendering = 1;
    EXPECT_GT(differingPixels(empty, drawView({0, 1, 2, 3, 4})), 100);
    TEmitter::RemoveEmitter(handle);
}

} // namespace
