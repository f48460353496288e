/*
 * Drives a mouse object with synthetic SDL events and with direct calls, and checks its position,
 * motion, wheel and buttons. Motion counts and button hits are cleared by reading them, while the
 * position, the wheel and the held buttons can be read again and again. A flush drops the hits,
 * motion and wheel, and a reset also lets go of the buttons and moves the position back to the
 * origin. Each test builds its own mouse, so no state passes between tests.
 */
#include "platform/input/mouse.hpp"

#include "unit/input/input_events.hpp"

#include <gtest/gtest.h>

namespace {

using input_test::buttonEvent;
using input_test::motionEvent;
using input_test::wheelEvent;

TEST(MouseEvents, PositionFollowsMotionAndButtonEvents) {
    platform::Mouse mouse;
    EXPECT_EQ(mouse.x(), 0);
    EXPECT_EQ(mouse.y(), 0);
    mouse.handleEvent(motionEvent(120, 45));
    EXPECT_EQ(mouse.x(), 120);
    EXPECT_EQ(mouse.y(), 45);
    mouse.handleEvent(buttonEvent(true, SDL_BUTTON_LEFT, 300, 200));
    EXPECT_EQ(mouse.x(), 300);
    EXPECT_EQ(mouse.y(), 200);
}

TEST(MouseEvents, MotionIsCountedSinceLastAskedOnEachAxis) {
    platform::Mouse mouse;
    mouse.handleEvent(motionEvent(100, 100));
    // These reads discard the motion from the start at 0, 0 to 100, 100, so the counts below begin
    // at 100, 100.
    mouse.xSpeed();
    mouse.ySpeed();
    mouse.handleEvent(motionEvent(110, 90));
    mouse.handleEvent(motionEvent(125, 95));
    // The steps add up: x goes 100, 110, 125 for 10 + 15 = 25, and y goes 100, 90, 95 for -10 + 5
    // = -5.
    EXPECT_EQ(mouse.xSpeed(), 25);
    EXPECT_EQ(mouse.xSpeed(), 0);
    // The vertical count is independent of asking the horizontal one.
    EXPECT_EQ(mouse.ySpeed(), -5);
    EXPECT_EQ(mouse.ySpeed(), 0);
}

TEST(MouseEvents, WheelAccumulatesNotchesAndHonoursFlippedDevices) {
    platform::Mouse mouse;
    mouse.handleEvent(wheelEvent(1));
    mouse.handleEvent(wheelEvent(2));
    EXPECT_EQ(mouse.z(), 3);
    mouse.handleEvent(wheelEvent(-5));
    EXPECT_EQ(mouse.z(), -2);
    // A flipped device reports the motion reversed; the position does not care.
    mouse.handleEvent(wheelEvent(-1, true));
    // From -2 the flipped -1 counts as +1 and gives -1; taken as it stands it would give -3.
    EXPECT_EQ(mouse.z(), -1);
    EXPECT_EQ(mouse.z(), -1) << "reading the wheel does not reset it";
}

TEST(MouseEvents, SdlButtonsMapToLeftRightMiddle) {
    struct Case {
        Uint8 sdlButton;
        int button;
    };
    // SDL numbers the middle button 2 and the right one 3, the reverse of the codes here, so
    // passing SDL's number straight through would fail for both.
    for (Case c : {Case{SDL_BUTTON_LEFT, 1}, Case{SDL_BUTTON_RIGHT, 2}, Case{SDL_BUTTON_MIDDLE, 3}}) {
        platform::Mouse mouse;
        mouse.handleEvent(buttonEvent(true, c.sdlButton, 0, 0));
        for (int b = 1; b <= 3; ++b) {
            EXPECT_EQ(mouse.down(b), b == c.button) << int(c.sdlButton) << " button " << b;
            EXPECT_EQ(mouse.hit(b), b == c.button ? 1 : 0) << int(c.sdlButton) << " button " << b;
        }
        mouse.handleEvent(buttonEvent(false, c.sdlButton, 0, 0));
        EXPECT_FALSE(mouse.down(c.button));
    }
}

TEST(MouseEvents, SideButtonsAreIgnored) {
    platform::Mouse mouse;
    mouse.handleEvent(buttonEvent(true, SDL_BUTTON_X1, 0, 0));
    mouse.handleEvent(buttonEvent(true, SDL_BUTTON_X2, 0, 0));
    for (int b = 0; b <= 5; ++b) {
        EXPECT_FALSE(mouse.down(b)) << b;
        EXPECT_EQ(mouse.hit(b), 0) << b;
    }
}

TEST(MouseEvents, HitsCountClicksSinceLastAsked) {
    platform::Mouse mouse;
    for (int i = 0; i < 3; ++i) {
        mouse.handleEvent(buttonEvent(true, SDL_BUTTON_LEFT, 0, 0));
        mouse.handleEvent(buttonEvent(false, SDL_BUTTON_LEFT, 0, 0));
    }
    EXPECT_EQ(mouse.hit(1), 3);
    EXPECT_EQ(mouse.hit(1), 0);
    EXPECT_FALSE(mouse.down(1));
}

TEST(MouseEvents, FlushDropsHitsMotionAndWheelButKeepsHeldButtonsAndPosition) {
    platform::Mouse mouse;
    mouse.handleEvent(motionEvent(40, 50));
    mouse.handleEvent(buttonEvent(true, SDL_BUTTON_RIGHT, 40, 50));
    mouse.handleEvent(buttonEvent(true, SDL_BUTTON_MIDDLE, 40, 50));
    mouse.handleEvent(buttonEvent(false, SDL_BUTTON_MIDDLE, 40, 50));
    mouse.handleEvent(wheelEvent(4));
    mouse.flush();
    EXPECT_EQ(mouse.hit(2), 0);
    EXPECT_EQ(mouse.hit(3), 0);
    EXPECT_EQ(mouse.z(), 0);
    // The move from 0, 0 to 40, 50 was not read before the flush, so a 0 here shows that the flush
    // dropped it.
    EXPECT_EQ(mouse.xSpeed(), 0);
    EXPECT_EQ(mouse.ySpeed(), 0);
    EXPECT_TRUE(mouse.down(2));
    EXPECT_EQ(mouse.x(), 40);
    EXPECT_EQ(mouse.y(), 50);
}

TEST(MouseInjection, DirectCallsActLikeEvents) {
    platform::Mouse mouse;
    mouse.moveTo(10, 20);
    mouse.press(3);
    mouse.scroll(-2);
    EXPECT_EQ(mouse.x(), 10);
    EXPECT_EQ(mouse.y(), 20);
    EXPECT_TRUE(mouse.down(3));
    EXPECT_EQ(mouse.hit(3), 1);
    EXPECT_EQ(mouse.z(), -2);
    mouse.reset();
    EXPECT_FALSE(mouse.down(3));
    EXPECT_EQ(mouse.x(), 0);
    EXPECT_EQ(mouse.z(), 0);
}

} // namespace
