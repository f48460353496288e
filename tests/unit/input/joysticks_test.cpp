#include "platform/input/joysticks.hpp"

#include "unit/input/input_events.hpp"

#include <SDL2/SDL_joystick.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::JoyAxis;

struct HatCase {
    int bits;
    float value;
};

void PrintTo(const HatCase& c, std::ostream* os) {
    *os << "bits " << c.bits << " -> " << c.value;
}

class HatTable : public testing::TestWithParam<HatCase> {};

TEST_P(HatTable, DirectionIsAnEighthClockwiseFromUp) {
    EXPECT_EQ(platform::hatValueFromBits(GetParam().bits), GetParam().value) << "bits " << GetParam().bits;
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HatTable,
    testing::Values(HatCase{SDL_HAT_CENTERED, -1.0f}, HatCase{SDL_HAT_UP, 0.0f},
                    HatCase{SDL_HAT_RIGHTUP, 0.125f}, HatCase{SDL_HAT_RIGHT, 0.25f},
                    HatCase{SDL_HAT_RIGHTDOWN, 0.375f}, HatCase{SDL_HAT_DOWN, 0.5f},
                    HatCase{SDL_HAT_LEFTDOWN, 0.625f}, HatCase{SDL_HAT_LEFT, 0.75f},
                    HatCase{SDL_HAT_LEFTUP, 0.875f},
                    // Opposite directions together cannot come from a real hat: read as rest.
                    HatCase{SDL_HAT_UP | SDL_HAT_DOWN, -1.0f}, HatCase{SDL_HAT_LEFT | SDL_HAT_RIGHT, -1.0f},
                    HatCase{0xff, -1.0f}));

struct AxisCase {
    int raw;
    float value;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.raw << " -> " << c.value;
}

class AxisScaling : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisScaling, RawReadingToUnitRange) {
    EXPECT_FLOAT_EQ(platform::axisValueFromRaw(GetParam().raw), GetParam().value) << GetParam().raw;
}

INSTANTIATE_TEST_SUITE_P(Readings, AxisScaling,
                         testing::Values(AxisCase{0, 0.0f}, AxisCase{16384, 16384.0f / 32767.0f},
                                         AxisCase{-16384, -0.5f}, AxisCase{1, 1.0f / 32767.0f},
                                         AxisCase{-1, -1.0f / 32768.0f}));

TEST(AxisScaling, BothEndsAreExact) {
    EXPECT_EQ(platform::axisValueFromRaw(-32768), -1.0f);
    EXPECT_EQ(platform::axisValueFromRaw(32767), 1.0f);
    EXPECT_EQ(platform::axisValueFromRaw(0), 0.0f);
}

TEST(AxisScaling, StaysInRangeAndKeepsOrder) {
    float previous = -2.0f;
    for (int raw = -32768; raw <= 32767; ++raw) {
        const float v = platform::axisValueFromRaw(raw);
        ASSERT_GE(v, -1.0f) << raw;
        ASSERT_LE(v, 1.0f) << raw;
        ASSERT_GE(v, previous) << raw;
        previous = v;
    }
}

class JoystickPorts : public testing::Test {
  protected:
    static constexpr SDL_JoystickID padId = 7;
    static constexpr SDL_JoystickID stickId = 12;
    void SetUp() override {
        pad = joysticks.addPort(padId, 6, true);
        stick = joysticks.addPort(stickId, 2, false);
    }
    platform::Joysticks joysticks;
    int pad = -1;
    int stick = -1;
};

TEST_F(JoystickPorts, PortsAreNumberedInOrderWithTheirCapabilities) {
    EXPECT_EQ(pad, 0);
    EXPECT_EQ(stick, 1);
    EXPECT_EQ(joysticks.count(), 2);
    EXPECT_TRUE(joysticks.hasHat(pad));
    EXPECT_FALSE(joysticks.hasHat(stick));
    for (JoyAxis a : {JoyAxis::X, JoyAxis::Y, JoyAxis::Z, JoyAxis::R, JoyAxis::U, JoyAxis::V}) {
        EXPECT_TRUE(joysticks.hasAxis(pad, a));
        EXPECT_EQ(joysticks.hasAxis(stick, a), a == JoyAxis::X || a == JoyAxis::Y);
    }
}

TEST(JoystickCapabilities, FollowTheAxisCount) {
    platform::Joysticks sticks;
    for (int axes = 0; axes <= 8; ++axes)
        sticks.addPort(100 + axes, axes, false);
    for (int port = 0; port <= 8; ++port)
        for (int a = 0; a < platform::joyAxisCount; ++a)
            EXPECT_EQ(sticks.hasAxis(port, static_cast<JoyAxis>(a)), a < port) << port << " axis " << a;
}

TEST_F(JoystickPorts, StartAtRest) {
    EXPECT_EQ(joysticks.hat(pad), -1.0f);
    for (int a = 0; a < platform::joyAxisCount; ++a)
        EXPECT_EQ(joysticks.axis(pad, static_cast<JoyAxis>(a)), 0.0f);
    for (int b = 0; b < 32; ++b)
        EXPECT_FALSE(joysticks.down(pad, b));
}

TEST_F(JoystickPorts, AxisEventsGoToTheAxisOfTheirIndexOnTheirDevicesPort) {
    const JoyAxis order[] = {JoyAxis::X, JoyAxis::Y, JoyAxis::Z, JoyAxis::R, JoyAxis::U, JoyAxis::V};
    for (int index = 0; index < 6; ++index) {
        joysticks.handleEvent(input_test::joyAxisEvent(padId, static_cast<Uint8>(index), -32768));
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ(joysticks.axis(pad, order[a]), a <= index ? -1.0f : 0.0f) << index << " " << a;
    }
    joysticks.handleEvent(input_test::joyAxisEvent(stickId, 1, 32767));
    EXPECT_EQ(joysticks.axis(stick, JoyAxis::Y), 1.0f);
    EXPECT_EQ(joysticks.axis(pad, JoyAxis::Y), -1.0f);
    // Axes beyond the sixth are not read.
    joysticks.handleEvent(input_test::joyAxisEvent(stickId, 6, 32767));
    EXPECT_EQ(joysticks.axis(stick, JoyAxis::X), 0.0f);
}

TEST_F(JoystickPorts, HatEventsUseTheFirstHat) {
    joysticks.handleEvent(input_test::joyHatEvent(padId, 0, SDL_HAT_LEFTUP));
    EXPECT_EQ(joysticks.hat(pad), 0.875f);
    joysticks.handleEvent(input_test::joyHatEvent(padId, 1, SDL_HAT_DOWN));
    EXPECT_EQ(joysticks.hat(pad), 0.875f);
    joysticks.handleEvent(input_test::joyHatEvent(padId, 0, SDL_HAT_CENTERED));
    EXPECT_EQ(joysticks.hat(pad), -1.0f);
}

TEST_F(JoystickPorts, ButtonsAreHeldAndHitPerPort) {
    joysticks.handleEvent(input_test::joyButtonEvent(true, padId, 13));
    joysticks.handleEvent(input_test::joyButtonEvent(false, padId, 13));
    joysticks.handleEvent(input_test::joyButtonEvent(true, padId, 13));
    joysticks.handleEvent(input_test::joyButtonEvent(true, stickId, 0));
    EXPECT_TRUE(joysticks.down(pad, 13));
    EXPECT_FALSE(joysticks.down(pad, 0));
    EXPECT_TRUE(joysticks.down(stick, 0));
    EXPECT_FALSE(joysticks.down(stick, 13));
    EXPECT_EQ(joysticks.hit(pad, 13), 2);
    EXPECT_EQ(joysticks.hit(pad, 13), 0);
    EXPECT_EQ(joysticks.hit(stick, 0), 1);
    joysticks.handleEvent(input_test::joyButtonEvent(false, padId, 13));
    EXPECT_FALSE(joysticks.down(pad, 13));
}

TEST_F(JoystickPorts, ButtonsZeroToThirtyOneAreRead) {
    for (int b = 0; b < 32; ++b)
        joysticks.handleEvent(input_test::joyButtonEvent(true, padId, static_cast<Uint8>(b)));
    joysticks.handleEvent(input_test::joyButtonEvent(true, padId, 32));
    for (int b = 0; b < 32; ++b)
        EXPECT_TRUE(joysticks.down(pad, b)) << b;
    EXPECT_FALSE(joysticks.down(pad, 32));
    EXPECT_FALSE(joysticks.down(pad, -1));
    EXPECT_EQ(joysticks.hit(pad, 32), 0);
}

TEST_F(JoystickPorts, FlushForgetsHitsOfEveryPort) {
    joysticks.press(pad, 2);
    joysticks.press(stick, 3);
    joysticks.flush();
    EXPECT_EQ(joysticks.hit(pad, 2), 0);
    EXPECT_EQ(joysticks.hit(stick, 3), 0);
    EXPECT_TRUE(joysticks.down(pad, 2));
}

TEST_F(JoystickPorts, EventsOfUnknownDevicesAreIgnored) {
    joysticks.handleEvent(input_test::joyDeviceEvent(true, 3));
    joysticks.handleEvent(input_test::joyAxisEvent(99, 0, 32767));
    joysticks.handleEvent(input_test::joyHatEvent(99, 0, SDL_HAT_UP));
    joysticks.handleEvent(input_test::joyButtonEvent(true, 99, 1));
    joysticks.handleEvent(input_test::joyDeviceEvent(false, 99));
    EXPECT_EQ(joysticks.count(), 2);
    for (int port : {pad, stick}) {
        EXPECT_EQ(joysticks.axis(port, JoyAxis::X), 0.0f);
        EXPECT_EQ(joysticks.hat(port), -1.0f);
        EXPECT_FALSE(joysticks.down(port, 1));
    }
}

TEST_F(JoystickPorts, UnpluggedDeviceKeepsItsPortAtRest) {
    joysticks.handleEvent(input_test::joyAxisEvent(padId, 0, 32767));
    joysticks.handleEvent(input_test::joyHatEvent(padId, 0, SDL_HAT_RIGHT));
    joysticks.handleEvent(input_test::joyButtonEvent(true, padId, 4));
    joysticks.handleEvent(input_test::joyDeviceEvent(false, padId));
    EXPECT_EQ(joysticks.count(), 2);
    EXPECT_TRUE(joysticks.hasHat(pad));
    EXPECT_EQ(joysticks.axis(pad, JoyAxis::X), 0.0f);
    EXPECT_EQ(joysticks.hat(pad), -1.0f);
    EXPECT_FALSE(joysticks.down(pad, 4));
}

TEST_F(JoystickPorts, MissingPortsReadAsRest) {
    for (int port : {-1, 2, 40}) {
        EXPECT_FALSE(joysticks.hasHat(port));
        EXPECT_FALSE(joysticks.hasAxis(port, JoyAxis::Z));
        EXPECT_EQ(joysticks.axis(port, JoyAxis::X), 0.0f);
        EXPECT_EQ(joysticks.hat(port), -1.0f);
        EXPECT_FALSE(joysticks.down(port, 0));
        EXPECT_EQ(joysticks.hit(port, 0), 0);
        // Writes to a missing port go nowhere.
        joysticks.setAxis(port, JoyAxis::X, 1.0f);
        joysticks.press(port, 0);
    }
    EXPECT_EQ(joysticks.count(), 2);
}

TEST(JoystickInjection, PortsWithoutDeviceAreSetDirectly) {
    platform::Joysticks joysticks;
    const int port = joysticks.addPort(-1, 4, true);
    joysticks.setAxis(port, JoyAxis::R, 0.6f);
    joysticks.setAxis(port, JoyAxis::U, -3.0f);
    joysticks.setHat(port, 0.25f);
    joysticks.press(port, 11);
    EXPECT_FLOAT_EQ(joysticks.axis(port, JoyAxis::R), 0.6f);
    EXPECT_EQ(joysticks.axis(port, JoyAxis::U), -1.0f) << "clamped";
    EXPECT_EQ(joysticks.hat(port), 0.25f);
    EXPECT_TRUE(joysticks.down(port, 11));
    EXPECT_EQ(joysticks.portOfDevice(-1), -1) << "no event reaches a port without device";
    joysticks.rest(port);
    EXPECT_EQ(joysticks.axis(port, JoyAxis::R), 0.0f);
    EXPECT_EQ(joysticks.hat(port), -1.0f);
    EXPECT_FALSE(joysticks.down(port, 11));
    EXPECT_EQ(joysticks.hit(port, 11), 1) << "the hit made before resting stays pending";
    joysticks.clear();
    EXPECT_EQ(joysticks.count(), 0);
}

} // namespace
