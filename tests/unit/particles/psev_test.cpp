// Animated channels: their curve over time, and preset defaults and copies.

#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/particle_settings.hpp"
#include "entities/particles/psev.hpp"

#include "particle_fixture.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks how a channel turns a time and a duration into a value, and which values preset records
// start with and pass on when copied. The curve cases are rows of a table, each run as its own
// test through ChannelValue. The record tests compare plain construction, getDefault() and the
// copy functions, which give different results. The skin catalogue is shared state: it must be
// filled before a default particle can have an image.
struct ChannelCase {
    const char* what;
    TPSEV channel;
    float t;
    float duration;
    float expected;
};

// With the default arguments this is a linear channel that runs once from start to end, so a case
// names only what differs.
TPSEV channel(float start, float end, int ease = 1, int function = 0, int pingPong = 0) {
    TPSEV c;
    c.setValues(start, end).setCurve(ease, function);
    c.pingPong = pingPong;
    return c;
}

// GoogleTest finds this through the namespace of ChannelCase and prints the description instead of
// the raw bytes of the struct.
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.what;
}

class ChannelValue : public testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelValue, AtTime) {
    const ChannelCase& c = GetParam();
    EXPECT_NEAR(c.channel.tweenValue(c.t, c.duration), c.expected, 1e-4f) << c.what;
}

// Time isn't clamped: a linear 0 to 10 channel gives 15 at 1500 of 1000. Ping-pong reaches the end
// at half time and then returns at the same rate, so at 1250 it is 10 - 20 * 0.75 = -5. Quadratic
// out at half time gives 10 * (1 - 0.5 * 0.5) = 7.5. An unknown function gives 0, unless both ends
// are equal, when their value is returned. Descriptions must stay distinct because they become the
// test names.
INSTANTIATE_TEST_SUITE_P(
    Curves, ChannelValue,
    testing::Values(ChannelCase{"linear at a quarter", channel(0, 10), 250, 1000, 2.5f},
                    ChannelCase{"linear from 0 to 20 at a quarter", channel(0, 20), 250, 1000, 5},
                    ChannelCase{"ping-pong at half time", channel(0, 10, 1, 0, 1), 500, 1000, 10},
                    ChannelCase{"ping-pong at the end", channel(0, 10, 1, 0, 1), 1000, 1000, 0},
                    ChannelCase{"ping-pong at a quarter", channel(0, 10, 1, 0, 1), 250, 1000, 5},
                    ChannelCase{"ping-pong goes on below the start", channel(0, 10, 1, 0, 1), 1250, 1000, -5},
                    ChannelCase{"linear extrapolated beyond the end", channel(0, 10), 1500, 1000, 15},
                    ChannelCase{"equal ends at a negative time", channel(7, 7, 0, 2), -300, 1000, 7},
                    ChannelCase{"equal ends far beyond the end", channel(7, 7, 2, 8), 1e6f, 1000, 7},
                    ChannelCase{"equal ends with an unknown function", channel(3, 3, 1, 11), 400, 1000, 3},
                    ChannelCase{"unknown function", channel(0, 10, 1, 11), 400, 1000, 0},
                    ChannelCase{"quadratic out at half time", channel(0, 10, 1, 4), 500, 1000, 7.5f}),
    [](const auto& info) { return particle_test::testName(info.param.what); });

// A plainly constructed record isn't a usable default: its name is empty and an emitter's lifetime
// is 0, while getDefault() gives "default" and 1000.
TEST(ParticleSettings, NewRecordsHoldTheNewValues) {
    TParticleSettings particle;
    EXPECT_EQ(particle.name, "");
    EXPECT_EQ(particle.blend, 3);
    EXPECT_EQ(particle.layer, 0);
    EXPECT_EQ(particle.alpha.tweenEaseType, 1);
    EXPECT_EQ(particle.alpha.tweenFunctionType, 0);
    TEmitterSettings emitter;
    EXPECT_EQ(emitter.lifeTime, 0.0f);
    EXPECT_EQ(emitter.lockArc, 0);
    EXPECT_EQ(emitter.X.tweenEaseType, 1);
}

TEST(ParticleSettings, DefaultsTakeTheDefaultSkinWhenTheCatalogueHasIt) {
    // Has to come before getDefault(), which looks up the skin's image as it builds the record.
    particle_test::registerParticleSkins();
    auto particle = TParticleSettings::getDefault();
    EXPECT_EQ(particle->name, "default");
    EXPECT_EQ(particle->skinName, "Particles 32");
    ASSERT_TRUE(particle->image);
    EXPECT_EQ(particle->frameCount(), 64);
    EXPECT_EQ(particle->lifeTime, 1000.0f);
    EXPECT_EQ(particle->alpha.startValue, 1.0f);
    EXPECT_EQ(particle->alpha.endValue, 0.0f);
    EXPECT_EQ(particle->xScale.startValue, 1.0f);
    EXPECT_EQ(particle->yScale.endValue, 1.0f);
    EXPECT_EQ(particle->lockSize, 1);
    EXPECT_EQ(particle->lockFrame, 1);
    EXPECT_EQ(particle->layer, 1);

    // With the skins cleared, a default particle is still returned but has no image. The emitter
    // defaults below are read in this state too, so they don't depend on skins.
    TSkinEditor::GetInstance()->Reset(1);
    EXPECT_FALSE(TParticleSettings::getDefault()->image);

    auto emitter = TEmitterSettings::getDefault();
    EXPECT_EQ(emitter->name, "default");
    EXPECT_EQ(emitter->lifeTime, 1000.0f);
    EXPECT_EQ(emitter->tweenType, 2);
    EXPECT_EQ(emitter->autoStart, 1);
    EXPECT_EQ(emitter->quantity, 10.0f);
    EXPECT_EQ(emitter->lockArc, 1);
    EXPECT_EQ(emitter->angle.tweenEaseType, 1);
}

TEST(ParticleSettings, CopiesOwnTheirChannelsAndKeepTheirBuiltInFlags) {
    TParticleSettings source;
    source.name = "source";
    source.speed.setValues(1, 2, 3);
    source.doNotSave = 1;
    TParticleSettings copy;
    // The built-in mark isn't carried over, so a copy of a built-in preset counts as one that can
    // be saved.
    TParticleSettings::copyParticleSettings(source, copy);
    EXPECT_EQ(copy.name, "source");
    EXPECT_EQ(copy.speed.endValue, 2.0f);
    EXPECT_EQ(copy.doNotSave, 0);
    // Changing the copy and then reading the source shows that the two share no channel.
    copy.speed.endValue = 9;
    EXPECT_EQ(source.speed.endValue, 2.0f);

    TEmitterSettings emitterSource;
    emitterSource.quantity = 33;
    emitterSource.cycle = 4;
    emitterSource.doNotSave = 1;
    emitterSource.Arc.setValues(5, 6);
    TEmitterSettings emitterCopy;
    // Differs from both 0 and the source's 4, so finding 2 afterwards proves that copying leaves
    // the target's cycle untouched.
    emitterCopy.cycle = 2;
    TEmitterSettings::copyEmitterSettings(emitterSource, emitterCopy);
    EXPECT_EQ(emitterCopy.quantity, 33.0f);
    EXPECT_EQ(emitterCopy.cycle, 2);
    EXPECT_EQ(emitterCopy.doNotSave, 0);
    emitterCopy.Arc.startValue = 50;
    EXPECT_EQ(emitterSource.Arc.startValue, 5.0f);
}

} // namespace
