// Water: wave points and their bounds, the wave step, splash choice and dents, the surface
// polygons, and buoyancy on a real world (a crate floats, an anvil sinks, a resting body sleeps).
#include "props/water.hpp"

#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "entities/particles/particle_link.hpp"
#include "props/simple_prop.hpp"
#include "shell/physics/contact_buffer.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/core/program_settings.hpp"
#include "support/entity_world.hpp"
#include "unit/props/prop_test_support.hpp"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using prop_test::KindStandIn;

// Fixture for the tests that need a physics world. Body positions are in metres with y up, water
// and outlines in pixels with y down, at 12 pixels per metre; a mistake in either sign or scale
// puts a contact outside the water.
class WaterTest : public EntityWorldTest {
  protected:
    // Runs once before the first test of this fixture, so the names are loaded for all of them. A
    // test that needs another one, such as "Splash", loads it itself.
    static void SetUpTestSuite() {
        loadBuiltIns({"Surface Caustic", "Crate", "Anvil 10T", "Boulder"},
                     {"Hard Splash", "Medium Splash", "Small Splash", "Crate Falling", "Anvil Hit"});
    }

    // A pool on the level's floor: x 400..800, y 400..600 pixels.
    std::shared_ptr<TWater> pool() {
        // The position is the centre of the rectangle, not a corner: 600 - 200 = 400 is the left
        // edge and 500 - 100 = 400 the top.
        const b2Vec2 position(600.0f, 500.0f);
        const b2Vec2 sizePx(400.0f, 200.0f);
        return TWater::Create(nullptr, &position, &sizePx);
    }

    static std::shared_ptr<TWater> water(b2Vec2 position, b2Vec2 sizePx, float waveSizePx) {
        auto w = TWater::Create(nullptr, &position, &sizePx);
        // Init has to follow a change of waveSize, because it derives the number of points and the
        // size of the wave arrays from it.
        w->waveSize.Set(waveSizePx);
        w->Init();
        return w;
    }

    // Pixels (y down) of a body's position.
    static float yPx(const TB2Object& entity) { return -entity.GetBody()->GetPosition().y * 12.0f; }
};

// A width holds one point more than it has whole spacings: 64 / 4 = 16 spacings give 17 points,
// and 64 / 40 gives 1 whole spacing, so 2 points.
TEST(WaterWaves, TheWaveCountFollowsTheWidthWithAMinimumSpacingAndACap) {
    struct Case {
        float waveSize;
        float width;
        int count;
    };
    // A size of zero or less gives no points at all, while a tiny positive one is raised to the
    // minimum: 0.001 ends at the same 65 points as 1. The last three rows would pass the cap, and
    // 1e-30 checks that the division cannot overflow the count.
    const std::vector<Case> cases{
        {4.0f, 64.0f, 17},
        {100.0f, 64.0f, 1},
        {0.0f, 64.0f, 0},
        {-3.0f, 64.0f, 0},
        {40.0f, 64.0f, 2},
        {1.0f, 64.0f, 65},
        {0.001f, 64.0f, 65},
        {1e-30f, 64.0f, 65},
        {1.0f, 0.0f, 1},
        {1.0f, 5000.0f, TWater::MAX_WAVE_POINTS},
        {0.01f, 1e7f, TWater::MAX_WAVE_POINTS},
        {100.0f, 1e6f, TWater::MAX_WAVE_POINTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("waveSize " + std::to_string(c.waveSize) + " width " + std::to_string(c.width));
        EXPECT_EQ(TWater::waveCount(c.waveSize, c.width), c.count);
        // No points means no spacing to check. Where the count is capped, the spacing must widen
        // beyond waveSize, or the points would stop short of the right edge; uncapped, 17 points
        // at 4 px give 68, which covers 64.
        if (c.count > 0) {
            const float spacing = TWater::waveSpacing(c.waveSize, c.width);
            EXPECT_GE(spacing, TWater::MINIMUM_WAVE_SIZE_PX);
            // The points still reach across the whole width.
            EXPECT_GE(spacing * static_cast<float>(c.count), c.width);
        }
    }
}

// The range is half open: first is written, last is not. It is normally k - 2 to k + 2, five
// points, and shrinks to three at either end.
TEST(WaterWaves, ADentStaysInsideTheWaveArray) {
    struct Case {
        int k;
        int count;
        int first;
        int last;
    };
    // Of 17 points, k = 8 gives 6 to 10, k = 1 gives 0 to 2 and k = 14 gives 14 to 16. An index
    // outside the array, such as 40 or -9, falls back to the nearest end. With 5 points k = 2
    // already counts as the right end, and arrays of fewer than 3 points are dented whole.
    const std::vector<Case> cases{
        {0, 17, 0, 3},    {1, 17, 0, 3},    {2, 17, 0, 5},    {8, 17, 6, 11}, {13, 17, 11, 16},
        {14, 17, 14, 17}, {16, 17, 14, 17}, {40, 17, 14, 17}, {-9, 17, 0, 3}, {0, 2, 0, 2},
        {1, 2, 0, 2},     {5, 2, 0, 2},     {0, 1, 0, 1},     {3, 1, 0, 1},   {0, 0, 0, 0},
        {2, 3, 0, 3},     {2, 5, 2, 5},     {1, 5, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("k " + std::to_string(c.k) + " of " + std::to_string(c.count));
        const auto [first, last] = TWater::dentRange(c.k, c.count);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        // These two hold for each row whatever its expected values say: they are what keeps a
        // write to the wave array in bounds.
        EXPECT_GE(first, 0);
        EXPECT_LE(last, c.count);
    }
}

// The factor limits how big a splash can get, and the strength then chooses within that limit:
// below 0.5 only small, below 1 at most medium, from 1 on also hard.
TEST(WaterWaves, TheSplashKindFollowsTheFactorAndTheStrength) {
    struct Case {
        float factor;
        float strength;
        SplashKind kind;
        float scale;
    };
    // The strength limits are exclusive and the factor limits inclusive: strength 4 is still small
    // and 4.01 medium, 9 is medium and 9.01 hard, but factor 0.5 already allows medium and 1.0
    // already allows hard.
    const std::vector<Case> cases{
        {0.0f, 20.0f, SplashKind::Small, 0.45f},   {0.4f, 20.0f, SplashKind::Small, 0.45f},
        {0.5f, 4.0f, SplashKind::Small, 0.45f},    {0.5f, 4.01f, SplashKind::Medium, 0.65f},
        {0.99f, 25.0f, SplashKind::Medium, 0.65f}, {1.0f, 4.0f, SplashKind::Small, 0.45f},
        {1.0f, 4.5f, SplashKind::Medium, 0.65f},   {1.0f, 9.0f, SplashKind::Medium, 0.65f},
        {1.0f, 9.01f, SplashKind::Hard, 0.8f},     {2.0f, 10.0f, SplashKind::Hard, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factor " + std::to_string(c.factor) + " strength " + std::to_string(c.strength));
        EXPECT_EQ(TWater::splashKind(c.factor, c.strength), c.kind);
        EXPECT_FLOAT_EQ(TWater::splashScale(c.kind), c.scale);
    }
}

TEST_F(WaterTest, InitBuildsFlatWavesAndASensorBox) {
    auto w = water({100, 100}, {64, 64}, 4.0f);
    EXPECT_EQ(w->nWave, 17);
    // One column lies between each two neighbouring points, so there is always one fewer than the
    // 17 points.
    EXPECT_EQ(w->Poly.size(), 16u);
    EXPECT_EQ(w->currentWave, std::vector<float>(17, 0.0f));
    EXPECT_EQ(w->OType, OTYPE_WATER);
    EXPECT_EQ(w->nodeName, "Water");
    EXPECT_EQ(w->unRotable, 1);
    ASSERT_TRUE(w->GetShape());
    EXPECT_TRUE(w->GetShape()->IsSensor());
    EXPECT_EQ(w->GetBody()->GetType(), b2_staticBody);
    EXPECT_EQ(w->GetShape()->GetFilterData().categoryBits, 0x08);
    EXPECT_EQ(w->animationSpeed.Get(), 2000);
    EXPECT_EQ(w->fixedRotation.Get(), 1);
    EXPECT_FLOAT_EQ(w->GUTex, 64.0f);

    // A spacing wider than the water leaves a single point and therefore no column; the second
    // Init must also drop the 16 columns built before.
    w->waveSize.Set(100.0f);
    w->Init();
    EXPECT_EQ(w->nWave, 1);
    EXPECT_TRUE(w->Poly.empty());
    // Water stays level: a rotate call has to leave the angle at 0.
    w->rotate(45.0f);
    EXPECT_FLOAT_EQ(w->angle.Get(), 0.0f);
}

TEST_F(WaterTest, TheSurfaceColumnsSpanTheRectangleFromRightToLeft) {
    auto w = water({100, 100}, {64, 64}, 4.0f);
    w->UTex.Set(32.0f);
    w->Init();
    // Wave points are indexed from left to right but columns from right to left, so the last
    // point, 16, shapes the first column.
    w->resultWave[16] = 2.0f; // the right end
    w->processPoly();
    ASSERT_EQ(w->Poly.size(), 16u);
    // Right = 132, left = 68, top = 68, bottom = 132 pixels; wave factor 3.
    const std::array<float, 8> first{132, 68 + 6, 128, 68, 128, 132, 132, 132};
    // The corners run top right, top left, bottom left, bottom right. A wave value of 2 times the
    // factor 3 moves the top right corner to 68 + 6 = 74, which is downwards because y grows down.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(w->Poly[0][i], first[i], 1e-3f) << i;
    EXPECT_NEAR(w->Poly[15][2], 68.0f, 1e-3f) << "the last column ends at the left edge";
    EXPECT_NEAR(w->UVPoly[6], 32.0f, 1e-4f);
    EXPECT_NEAR(w->UVPoly[11], 64.0f, 1e-4f);
    // At most once per step.
    w->resultWave[16] = 0.0f;
    // This call must change nothing, although the wave was reset: the columns are rebuilt only
    // once until the next Update, so the corner stays at 74.
    w->processPoly();
    EXPECT_NEAR(w->Poly[0][1], 74.0f, 1e-3f);
    // Update allows the next rebuild, and only then does the corner return to 68.
    w->Update();
    w->processPoly();
    EXPECT_NEAR(w->Poly[0][1], 68.0f, 1e-3f);
}

TEST_F(WaterTest, TheWaveStepSpreadsADentAndStaysWithinTheMaximumHeight) {
    auto w = water({300, 300}, {200, 64}, 4.0f);
    // 200 px at 4 px spacing give 51 points, so the dent goes into point 25, far from both ends.
    const int n = w->nWave;
    // Dents are written to currentWave; Update computes resultWave from it.
    w->currentWave[static_cast<std::size_t>(n / 2)] = 20.0f;
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        w->Update();
        for (float r : w->resultWave) {
            EXPECT_LE(std::fabs(r), w->waveMaxHeight.Get());
            largest = std::max(largest, std::fabs(r));
        }
        EXPECT_EQ(w->resultWave.front(), 0.0f) << "the ends are never stepped";
        EXPECT_EQ(w->resultWave.back(), 0.0f);
        // Each step ends with the result copied back, which makes it the starting point of the
        // next step.
        EXPECT_EQ(w->currentWave, w->resultWave);
    }
    EXPECT_GT(largest, 0.0f);
    // Checked after 200 steps at the neighbour, which started at 0 and can only have moved through
    // the dent beside it.
    EXPECT_NE(w->resultWave[static_cast<std::size_t>(n / 2 + 1)], 0.0f)
        << "the dent spread to its neighbours";
}

// The strength is the vertical speed times the factor, divided by 12: 120 * 1 / 12 = 10. It
// selects the sound and is also the depth of the dent, up to waveMaxHeight.
TEST_F(WaterTest, SplashesDentTheWavesByStrengthAndPlayTheirSound) {
    struct Case {
        float factor;
        float vy;    // contact velocity, m/s
        float depth; // the entity's isUnderwater
        float dent;  // value written into the wave, 0 none
        int sound;   // 0 none, 1 small, 2 medium, 3 hard
    };
    // The factor counts before the kind is chosen: 60 * 0.75 / 12 = 3.75 stays small, though the
    // same speed at factor 1 gives 5 and a medium splash. Factor 0.4 limits the kind but not the
    // dent, which still reaches 50 * 0.4 = 20.
    const std::vector<Case> cases{
        {1.0f, -120.0f, 0.0f, 10.0f, 3}, // strength 10: hard
        {1.0f, -600.0f, 0.0f, 25.0f, 3}, // limited to waveMaxHeight
        {1.0f, 60.0f, 0.0f, 5.0f, 2},    // upward counts as well
        {1.0f, -36.0f, 0.0f, 3.0f, 1},
        {0.4f, -600.0f, 0.0f, 20.0f, 1}, // every splash is small below factor 0.5
        {0.75f, -60.0f, 0.0f, 3.75f, 1},
        {0.75f, -120.0f, 0.0f, 7.5f, 2},
        {0.0f, -600.0f, 0.0f, 0.0f, 0}, // factor 0: no splash
        {1.0f, -6.0f, 0.0f, 0.0f, 0},   // strength 0.5: too weak
        {1.0f, -120.0f, 5.5f, 0.0f, 0}, // deeper than 5 metres
        {1.0f, -120.0f, 5.0f, 10.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factor " + std::to_string(c.factor) + " vy " + std::to_string(c.vy) + " depth " +
                     std::to_string(c.depth));
        auto w = water({600, 500}, {400, 200}, 4.0f);
        // The crate stands outside the water, so the only splash is the one made by the direct
        // call below.
        const b2Vec2 aside(100.0f, 100.0f);
        auto crate = TCube::Create(nullptr, &aside);
        crate->splashFactor.Set(c.factor);
        crate->isUnderwater = c.depth;
        // 201 pixels from the left edge, 4 pixels between points: index 51.
        w->checkSplash(crate.get(), 601.0f / 12.0f, -400.0f / 12.0f, c.vy);
        // 201 / 4 is 50.25, and the dent is centred on 51, not 50; points 49 to 53 take the value
        // and all others must stay 0.
        const int k = 51;
        for (int i = 0; i < w->nWave; ++i) {
            const bool dented = c.dent > 0.0f && i >= k - 2 && i <= k + 2;
            EXPECT_FLOAT_EQ(w->currentWave[static_cast<std::size_t>(i)], dented ? c.dent : 0.0f) << i;
        }
        // At most one of the three sounds may play, and none when the splash is refused.
        EXPECT_EQ(w->smallSplashAudio.isPlaying(), c.sound == 1 ? 1 : 0);
        EXPECT_EQ(w->mediumSplashAudio.isPlaying(), c.sound == 2 ? 1 : 0);
        EXPECT_EQ(w->hardSplashAudio.isPlaying(), c.sound == 3 ? 1 : 0);
        w->Remove();
        crate->Remove();
        step();
    }
}

TEST_F(WaterTest, TheSplashParticleTakesTheWaterColourAndTheSplashScale) {
    loadBuiltIns({"Splash"}, {});
    // The quality setting is global, so it is saved here and put back at the end for the tests
    // that follow.
    const int savedQuality = qualityRendering;
    qualityRendering = 1;
    createDefaultParticles();
    installParticleLink();
    TParticle::Init(16);
    auto w = water({600, 500}, {400, 200}, 4.0f);
    w->splashParticleSettings.Set("Splash");
    w->color.Set(TColor::Create(10, 20, 30, 1.0f, 5));
    // Without an entity the splash acts as with factor 1 at no depth: 120 / 12 = 10, a hard one
    // with scale 0.8.
    w->checkSplash(nullptr, 601.0f / 12.0f, -400.0f / 12.0f, -120.0f); // hard
    ASSERT_EQ(TParticle::liveCount(), 1);
    const TParticle* splash = TParticle::firstLive();
    EXPECT_NEAR(splash->xPosition, 601.0f, 1e-3f);
    EXPECT_NEAR(splash->yPosition, 400.0f, 1e-3f) << "at the water's top";
    EXPECT_EQ(splash->RED, 10);
    EXPECT_EQ(splash->green, 20);
    EXPECT_EQ(splash->blue, 30);
    // Colour and scale must reach the particle's start values as well as its current ones.
    EXPECT_FLOAT_EQ(splash->particleSettings.redColor.startValue, 10.0f);
    EXPECT_FLOAT_EQ(splash->xScale, 0.8f);
    EXPECT_FLOAT_EQ(splash->particleSettings.xScale.startValue, 0.8f);
    w->checkSplash(nullptr, 601.0f / 12.0f, -400.0f / 12.0f, -36.0f); // small
    ASSERT_EQ(TParticle::liveCount(), 2);
    // firstLive gives the newest particle: the small splash with scale 0.45, not the hard one made
    // before it.
    EXPECT_FLOAT_EQ(TParticle::firstLive()->xScale, 0.45f);

    // Without particles the splash still sounds and dents the wave.
    qualityRendering = 0;
    w->checkSplash(nullptr, 601.0f / 12.0f, -400.0f / 12.0f, -60.0f);
    EXPECT_EQ(TParticle::liveCount(), 2);
    // 60 / 12 = 5 replaces the 3 left by the splash before: dents are set, not added up.
    EXPECT_FLOAT_EQ(w->currentWave[51], 5.0f);
    EXPECT_EQ(w->mediumSplashAudio.isPlaying(), 1);
    qualityRendering = savedQuality;
    TParticle::Init(0);
}

TEST_F(WaterTest, SplashesNearTheEndsOrOnTinyWavesWriteOnlyExistingEntries) {
    // The sizes give 17, 2 and 1 points over 64 px, and the positions run from far left of the
    // water (68 to 132) to far right of it.
    for (float waveSizePx : {4.0f, 40.0f, 100.0f}) {
        for (float xPx : {-5000.0f, 0.0f, 68.0f, 70.0f, 100.0f, 130.0f, 132.0f, 5000.0f}) {
            SCOPED_TRACE("waveSize " + std::to_string(waveSizePx) + " x " + std::to_string(xPx));
            auto w = water({100, 100}, {64, 64}, waveSizePx);
            const std::size_t before = w->currentWave.size();
            w->checkSplash(nullptr, xPx / 12.0f, -68.0f / 12.0f, -120.0f);
            EXPECT_EQ(w->currentWave.size(), before);
            // Strength 10 is written unchanged, so counting the entries equal to 10 counts the
            // dented points.
            const long dented = std::count(w->currentWave.begin(), w->currentWave.end(), 10.0f);
            // Only x = 100 with 17 points is far enough from the ends for five entries; elsewhere
            // it is three, or all of them when there are only 2 or 1.
            EXPECT_EQ(dented, std::min<long>(before >= 5 && xPx > 80 && xPx < 120 ? 5 : 3,
                                             static_cast<long>(before)));
            // With one or two points there is no inner point to step, and Update must cope with
            // that.
            w->Update();
            w->Remove();
        }
    }
}

TEST_F(WaterTest, ACrateFloatsAndAnAnvilSinks) {
    auto w = pool();
    const b2Vec2 cratePosition(520.0f, 360.0f);
    const b2Vec2 anvilPosition(700.0f, 360.0f);
    auto crate = TCube::Create(nullptr, &cratePosition);
    auto anvil = TAnvil::Create(nullptr, &anvilPosition);
    std::vector<float> crateHeights;
    // The first 300 steps let the crate drop in and settle; only the later heights are judged.
    for (int i = 0; i < 600; ++i) {
        step();
        if (i >= 300) crateHeights.push_back(yPx(*crate));
    }
    // The crate rides at the top (y 400) with part of it above; the anvil lies on the floor.
    for (float y : crateHeights) {
        EXPECT_GT(y, 385.0f);
        EXPECT_LT(y, 440.0f);
    }
    EXPECT_GT(yPx(*anvil), 570.0f);
    EXPECT_GT(crate->isUnderwater, 0.0f);
    // isUnderwater is a depth in metres, so the anvil on the floor has the larger value.
    EXPECT_GT(anvil->isUnderwater, crate->isUnderwater);
}

TEST_F(WaterTest, AFloatingBodyIsReportedWithTheSameNumberOfPointsEveryStep) {
    auto w = pool();
    const b2Vec2 cratePosition(520.0f, 360.0f);
    const b2Vec2 ballPosition(700.0f, 360.0f);
    auto crate = TCube::Create(nullptr, &cratePosition);
    auto ball = TBall::Create(nullptr, &ballPosition);
    step(300);
    // Buoyancy is applied once per reported point: a steady count keeps the lift steady.
    for (TB2Object* floating : {static_cast<TB2Object*>(crate.get()), static_cast<TB2Object*>(ball.get())}) {
        std::vector<int> counts;
        for (int i = 0; i < 60; ++i) {
            step();
            const ContactBuffer& buffer = world->contactBuffer();
            int n = 0;
            for (int j = 0; j < buffer.contactCount; ++j) {
                const ContactPoint& p = buffer.contactPoints[static_cast<std::size_t>(j)];
                // The two shapes of a contact can come in either order, so both are tried.
                const bool pair = (p.shape1 == w->GetShape() && p.shape2 == floating->GetShape()) ||
                                  (p.shape2 == w->GetShape() && p.shape1 == floating->GetShape());
                // A removed contact is only the report of its end and gives no lift, so it is left
                // out of the count.
                if (pair && p.State != e_contactRemoved) ++n;
            }
            counts.push_back(n);
        }
        EXPECT_GE(counts.front(), 1);
        // All 60 steps must report the count of the first one; a single step that differs fails.
        EXPECT_EQ(std::count(counts.begin(), counts.end(), counts.front()), 60) << floating->nodeName;
    }
}

TEST_F(WaterTest, ABodyWithoutSamplePointsGetsNoBuoyancy) {
    auto w = pool();
    const b2Vec2 position(600.0f, 360.0f);
    auto crate = TCube::Create(nullptr, &position);
    // The sample points form a grid, so zero in one direction leaves none at all, whatever the
    // other direction has.
    crate->XBuoyancyAtom.Set(0);
    step(240);
    EXPECT_GT(yPx(*crate), 570.0f) << "it sank like a stone";
}

TEST_F(WaterTest, ABodyRestingInTheWaterIsPutToSleepAndThenLeftAlone) {
    auto w = pool();
    // Resting on the pool floor, slower than the water's sleep speeds: asleep after the first
    // step, long before the physics library would put it to sleep by itself.
    const b2Vec2 position(600.0f, 600.0f - 20.0f);
    auto anvil = TAnvil::Create(nullptr, &position);
    step(3);
    EXPECT_FALSE(anvil->GetBody()->IsAwake());
    // The position is compared exactly: a sleeping body does not move, so even a small push from
    // the water would show.
    const b2Vec2 rest = anvil->GetBody()->GetPosition();
    step(30);
    EXPECT_FALSE(anvil->GetBody()->IsAwake());
    EXPECT_EQ(anvil->GetBody()->GetPosition(), rest);

    // A moving body is not.
    const b2Vec2 above(500.0f, 450.0f);
    auto crate = TCube::Create(nullptr, &above);
    // Body velocities have y up, so this one sinks at 3 metres per second, too fast to be put to
    // sleep.
    crate->GetBody()->SetLinearVelocity(b2Vec2(0.0f, -3.0f));
    step();
    EXPECT_TRUE(crate->GetBody()->IsAwake());
}

TEST_F(WaterTest, APlayerTakesBuoyancyAtItsPositionOnly) {
    auto w = pool();
    // Both bodies get the same force, speed and 4 by 4 grid, so the kind of object is what makes
    // the difference in the results.
    auto player = KindStandIn::Create(OTYPE_PLAYER, {600, 500});
    auto box = KindStandIn::Create(OTYPE_NONE, {500, 500});
    player->buoyancyForce.Set(10.0f);
    box->buoyancyForce.Set(10.0f);
    player->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    box->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    w->applyBuoyancy(*player, 4, 4, 10.0f);
    w->applyBuoyancy(*box, 4, 4, 10.0f);
    EXPECT_NEAR(player->GetBody()->GetLinearVelocity().x, 0.998f, 1e-6f) << "the viscosity once";
    // Each pushing point multiplies the speed by 0.998, so the speed shows how many there were: 16
    // points leave about 0.968.
    EXPECT_NEAR(box->GetBody()->GetLinearVelocity().x, std::pow(0.998f, 16.0f), 1e-5f) << "once per point";
    // A push at the body's own position has no lever arm and must not turn it.
    EXPECT_NEAR(player->GetBody()->GetAngularVelocity(), 0.0f, 1e-6f);
    EXPECT_NEAR(player->isUnderwater, (500.0f - 400.0f) / 12.0f, 1e-4f);
    // Its contact's second point in the same step pushes nothing more; the next step's does.
    w->applyBuoyancy(*player, 4, 4, 10.0f);
    EXPECT_NEAR(player->GetBody()->GetLinearVelocity().x, 0.998f, 1e-6f) << "once per step";
    // Update starts a new step for the player's limit of one push.
    w->Update();
    w->applyBuoyancy(*player, 4, 4, 10.0f);
    EXPECT_NEAR(player->GetBody()->GetLinearVelocity().x, 0.998f * 0.998f, 1e-6f) << "next step";
    // With the no-gravity option a player floats like any object.
    menuLevelParameters().noGravity = 1;
    // The speed is set back to 1 so the powers start afresh. No Update comes in between, so this
    // also shows that the limit of one push per step does not hold with this option.
    player->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    w->applyBuoyancy(*player, 4, 4, 10.0f);
    EXPECT_NEAR(player->GetBody()->GetLinearVelocity().x, std::pow(0.998f, 16.0f), 1e-5f);
}

TEST_F(WaterTest, OnlySubmergedSamplePointsPush) {
    auto w = pool();
    // A 16 px box whose upper half is above the top (y 400): two of four rows are under water.
    auto box = KindStandIn::Create(OTYPE_NONE, {500, 400});
    box->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    // The sample points are recorded in pointArray only for drawing, which has to be on for the
    // counts below.
    entityContext().drawContactPoints = true;
    w->applyBuoyancy(*box, 4, 4, 10.0f);
    EXPECT_EQ(w->pointArray.size(), 8u);
    // Two rows of four points push, so the factor 0.998 applies 8 times and leaves about 0.984.
    EXPECT_NEAR(box->GetBody()->GetLinearVelocity().x, std::pow(0.998f, 8.0f), 1e-5f);
    for (const b2Vec2& q : w->pointArray)
        EXPECT_LT(q.y, -400.0f / 12.0f);
    // With zero in either direction the grid is empty, so pointArray keeps the 8 points from
    // before.
    w->applyBuoyancy(*box, 0, 4, 10.0f);
    w->applyBuoyancy(*box, 4, 0, 10.0f);
    EXPECT_EQ(w->pointArray.size(), 8u) << "no sample points, no buoyancy";
}

TEST_F(WaterTest, MovingAndResizingKeepTheRectangleInTheLevel) {
    auto w = pool();
    // The target is given in metres with y up, and Pos is read back in pixels: x 1190, 10 px from
    // the right edge of the level at 1200.
    w->moveObject(b2Vec2(1190.0f / 12.0f, -300.0f / 12.0f));
    EXPECT_FLOAT_EQ(w->Pos.Get().x, 1190.0f);
    // The centre stays where it was asked to be, so the width has to give way: with 10 px to the
    // edge it can be 20 at most, and not below the minimum of 16.
    EXPECT_LE(w->Pos.Get().x + w->size.Get().x / 2.0f, 1200.0f + 1e-3f);
    EXPECT_GE(w->size.Get().x, 16.0f);
    w->Init();
    // A change far larger than the water itself must stop at the minimum width instead of turning
    // it negative.
    w->Resize(b2Vec2(-1000.0f, 0.0f));
    EXPECT_GE(w->size.Get().x, 16.0f);
}

} // namespace
