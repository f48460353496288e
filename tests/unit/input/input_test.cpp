#include "platform/input/input.hpp"

#include "platform/events.hpp"
#include "platform/input/joysticks.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/mouse.hpp"
#include "unit/input/input_events.hpp"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace {

using platform::JoyAxis;

// Events travel through SDL's real queue and the game's pump; no window is needed.
class InputPump : public testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        platform::resetInput();
    }
    void TearDown() override {
        platform::shutdownInput();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
};

TEST_F(InputPump, StartedInputReceivesPumpedEventsOnce) {
    platform::initInput();
    platform::initInput(); // a second start must not listen twice
    push(input_test::keyEvent(true, SDL_SCANCODE_F10));
    push(input_test::motionEvent(320, 240));
    push(input_test::buttonEvent(true, SDL_BUTTON_RIGHT, 320, 240));
    push(input_test::wheelEvent(2));
    platform::pumpEvents();
    EXPECT_TRUE(platform::keyDown(121));
    EXPECT_EQ(platform::keyHit(121), 1);
    EXPECT_EQ(platform::mouseX(), 320);
    EXPECT_EQ(platform::mouseY(), 240);
    EXPECT_EQ(platform::mouseZ(), 2);
    EXPECT_TRUE(platform::mouseDown(2));
    EXPECT_EQ(platform::mouseHit(2), 1);
}

TEST_F(InputPump, StartupCountsTheJoysticksPresent) {
    platform::initInput();
    EXPECT_EQ(platform::joyCount(), SDL_NumJoysticks());
    // Device notices of sticks plugged in later are harmless and add no port.
    const int count = platform::joyCount();
    push(input_test::joyDeviceEvent(true, 0));
    push(input_test::joyDeviceEvent(false, 4242));
    platform::pumpEvents();
    EXPECT_EQ(platform::joyCount(), count);
}

TEST_F(InputPump, StoppedInputNoLongerListens) {
    platform::initInput();
    platform::shutdownInput();
    push(input_test::keyEvent(true, SDL_SCANCODE_A));
    platform::pumpEvents();
    EXPECT_FALSE(platform::keyDown(65));
    EXPECT_EQ(platform::keyHit(65), 0);
}

TEST_F(InputPump, WaitKeyReturnsTheFirstCodedPressAndTakesItsHit) {
    platform::initInput();
    push(input_test::keyEvent(true, SDL_SCANCODE_AUDIOPLAY)); // no code: skipped
    push(input_test::keyEvent(true, SDL_SCANCODE_F5, true));  // repeat: skipped
    push(input_test::keyEvent(true, SDL_SCANCODE_F5));
    push(input_test::keyEvent(true, SDL_SCANCODE_F6));
    EXPECT_EQ(platform::waitKey(), 116);
    EXPECT_EQ(platform::keyHit(116), 0) << "the captured press is not left as a hit";
    EXPECT_TRUE(platform::keyDown(116));
    EXPECT_EQ(platform::keyHit(117), 1) << "a later press stays pending";
}

TEST_F(InputPump, WaitKeyIgnoresHitsPendingBeforeTheCall) {
    platform::initInput();
    platform::keyboard().press(27);
    push(input_test::keyEvent(true, SDL_SCANCODE_W));
    EXPECT_EQ(platform::waitKey(), 87);
    EXPECT_EQ(platform::keyHit(27), 1);
}

TEST_F(InputPump, WaitKeyTakesTheEitherSideHitOfAModifier) {
    platform::initInput();
    push(input_test::keyEvent(true, SDL_SCANCODE_RCTRL));
    EXPECT_EQ(platform::waitKey(), 163);
    EXPECT_EQ(platform::keyHit(17), 0);
    EXPECT_TRUE(platform::keyDown(17));
}

TEST_F(InputPump, WaitKeyGivesUpOnAQuitRequest) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    push(input_test::keyEvent(true, SDL_SCANCODE_A));
    EXPECT_EQ(platform::waitKey(), 0);
}

TEST(InputState, SyntheticEventsReachKeyboardMouseAndJoysticks) {
    platform::resetInput();
    const int port = platform::joysticks().addPort(5, 6, true);
    platform::handleInputEvent(input_test::keyEvent(true, SDL_SCANCODE_APOSTROPHE));
    platform::handleInputEvent(input_test::buttonEvent(true, SDL_BUTTON_MIDDLE, 8, 9));
    platform::handleInputEvent(input_test::joyAxisEvent(5, 2, 32767));
    platform::handleInputEvent(input_test::joyHatEvent(5, 0, SDL_HAT_DOWN));
    platform::handleInputEvent(input_test::joyButtonEvent(true, 5, 3));
    EXPECT_EQ(platform::keyHit(222), 1);
    EXPECT_TRUE(platform::mouseDown(3));
    EXPECT_EQ(platform::mouseX(), 8);
    EXPECT_EQ(platform::mouseY(), 9);
    EXPECT_EQ(platform::joyCount(), 1);
    EXPECT_TRUE(platform::joyHasHat(port));
    EXPECT_TRUE(platform::joyHasAxis(port, JoyAxis::V));
    EXPECT_EQ(platform::joyAxis(port, JoyAxis::Z), 1.0f);
    EXPECT_EQ(platform::joyHat(port), 0.5f);
    EXPECT_TRUE(platform::joyDown(port, 3));
    EXPECT_EQ(platform::joyHit(port, 3), 1);
    platform::resetInput();
}

TEST(InputState, FlushesAreSeparatePerDevice) {
    platform::resetInput();
    const int port = platform::joysticks().addPort(-1, 2, false);
    platform::keyboard().press(13);
    platform::mouse().press(1);
    platform::mouse().scroll(3);
    platform::mouse().moveTo(4, 4);
    platform::joysticks().press(port, 0);

    platform::flushKeys();
    EXPECT_EQ(platform::keyHit(13), 0);
    EXPECT_EQ(platform::mouseZ(), 3);

    platform::flushMouse();
    EXPECT_EQ(platform::mouseHit(1), 0);
    EXPECT_EQ(platform::mouseZ(), 0);
    EXPECT_EQ(platform::mouseXSpeed(), 0);
    EXPECT_EQ(platform::mouseYSpeed(), 0);
    EXPECT_TRUE(platform::mouseDown(1));
    EXPECT_EQ(platform::joyHit(port, 0), 1);

    platform::joysticks().press(port, 0);
    platform::flushJoys();
    EXPECT_EQ(platform::joyHit(port, 0), 0);
    EXPECT_TRUE(platform::joyDown(port, 0));
    platform::resetInput();
}

TEST(InputState, ResetClearsEverything) {
    platform::keyboard().press(65);
    platform::mouse().press(2);
    platform::mouse().moveTo(7, 7);
    platform::joysticks().addPort(-1, 1, false);
    platform::resetInput();
    EXPECT_FALSE(platform::keyDown(65));
    EXPECT_FALSE(platform::mouseDown(2));
    EXPECT_EQ(platform::mouseX(), 0);
    EXPECT_EQ(platform::joyCount(), 0);
}

} // namespace
