/*
 * Feeds synthetic SDL key events, and direct calls by key code, to a keyboard object and checks
 * the two things kept for a key: whether it is held and how many presses are pending. Events name
 * keys by SDL scancode while the queries take numeric codes, so the tests pair the two, such as
 * SDL_SCANCODE_LEFT with 37. Reading the hits of a code clears them, so the order of the
 * expectations matters.
 */
#include "platform/input/keyboard.hpp"

#include "unit/input/input_events.hpp"

#include <gtest/gtest.h>

namespace {

using input_test::keyEvent;

class KeyboardEvents : public testing::Test {
  protected:
    void press(SDL_Scancode s, bool repeat = false) { keyboard.handleEvent(keyEvent(true, s, repeat)); }
    void release(SDL_Scancode s) { keyboard.handleEvent(keyEvent(false, s)); }
    platform::Keyboard keyboard;
};

TEST_F(KeyboardEvents, PressIsHeldUntilReleased) {
    EXPECT_FALSE(keyboard.down(37));
    press(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(keyboard.down(37));
    EXPECT_FALSE(keyboard.down(39));
    release(SDL_SCANCODE_LEFT);
    EXPECT_FALSE(keyboard.down(37));
}

TEST_F(KeyboardEvents, HitCountsPressesSinceTheKeyWasLastAsked) {
    press(SDL_SCANCODE_ESCAPE);
    release(SDL_SCANCODE_ESCAPE);
    press(SDL_SCANCODE_ESCAPE);
    release(SDL_SCANCODE_ESCAPE);
    press(SDL_SCANCODE_F1);
    // Two full presses of Escape read as 2, and that read clears the count, so the same query next
    // gives 0.
    EXPECT_EQ(keyboard.hit(27), 2);
    EXPECT_EQ(keyboard.hit(27), 0);
    // Asking one key leaves the others' hits pending.
    EXPECT_EQ(keyboard.hit(112), 1);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(keyboard.hit(27), 1);
}

TEST_F(KeyboardEvents, RepeatedPressesOfAHeldKeyAreNotNewHits) {
    press(SDL_SCANCODE_KP_PLUS);
    for (int i = 0; i < 5; ++i)
        press(SDL_SCANCODE_KP_PLUS, true);
    EXPECT_EQ(keyboard.hit(107), 1);
    EXPECT_TRUE(keyboard.down(107));
    // The key is still held and its count was just read, so another repeat must leave the count at
    // 0.
    press(SDL_SCANCODE_KP_PLUS, true);
    EXPECT_EQ(keyboard.hit(107), 0);
}

TEST_F(KeyboardEvents, FlushForgetsHitsButKeepsHeldKeys) {
    press(SDL_SCANCODE_A);
    // A stays held and the apostrophe is let go, so the flush meets a pending hit of both a held
    // and a released key.
    press(SDL_SCANCODE_APOSTROPHE);
    release(SDL_SCANCODE_APOSTROPHE);
    keyboard.flush();
    EXPECT_EQ(keyboard.hit(65), 0);
    EXPECT_EQ(keyboard.hit(222), 0);
    EXPECT_TRUE(keyboard.down(65));
    press(SDL_SCANCODE_APOSTROPHE);
    EXPECT_EQ(keyboard.hit(222), 1);
}

TEST_F(KeyboardEvents, ResetReleasesEverything) {
    press(SDL_SCANCODE_A);
    keyboard.reset();
    EXPECT_FALSE(keyboard.down(65));
    EXPECT_EQ(keyboard.hit(65), 0);
}

TEST_F(KeyboardEvents, SidedModifiersAlsoCountAsEitherSideKey) {
    press(SDL_SCANCODE_LSHIFT);
    EXPECT_TRUE(keyboard.down(160));
    EXPECT_TRUE(keyboard.down(16));
    EXPECT_FALSE(keyboard.down(161));
    press(SDL_SCANCODE_RSHIFT);
    release(SDL_SCANCODE_LSHIFT);
    EXPECT_TRUE(keyboard.down(16)) << "the right shift still holds it";
    release(SDL_SCANCODE_RSHIFT);
    EXPECT_FALSE(keyboard.down(16));
    // Each sided press also adds a hit to code 16: left then right gives 2 there, but 1 each at
    // 160 and 161.
    EXPECT_EQ(keyboard.hit(16), 2);
    EXPECT_EQ(keyboard.hit(160), 1);
    EXPECT_EQ(keyboard.hit(161), 1);

    press(SDL_SCANCODE_RCTRL);
    press(SDL_SCANCODE_LALT);
    EXPECT_TRUE(keyboard.down(17));
    EXPECT_TRUE(keyboard.down(18));
    EXPECT_FALSE(keyboard.down(16));
    EXPECT_EQ(keyboard.hit(17), 1);
    EXPECT_EQ(keyboard.hit(18), 1);
}

TEST_F(KeyboardEvents, KeysWithoutCodeAndOtherEventsChangeNothing) {
    press(SDL_SCANCODE_AUDIOPLAY);
    keyboard.handleEvent(input_test::motionEvent(5, 5));
    keyboard.handleEvent(input_test::buttonEvent(true, 1, 5, 5));
    for (int code = 0; code < platform::keyCodeCount; ++code) {
        EXPECT_FALSE(keyboard.down(code)) << code;
        EXPECT_EQ(keyboard.hit(code), 0) << code;
    }
}

TEST_F(KeyboardEvents, CodesOutOfRangeAreNeverHeld) {
    keyboard.press(0);
    keyboard.press(256);
    keyboard.press(-3);
    for (int code : {0, 256, -3, 1000}) {
        EXPECT_FALSE(keyboard.down(code));
        EXPECT_EQ(keyboard.hit(code), 0);
    }
}

TEST(KeyboardInjection, PressAndReleaseByCode) {
    platform::Keyboard keyboard;
    keyboard.press(40);
    // A second press by code counts without a release between, unlike an event marked as a repeat,
    // hence the 2 hits below.
    keyboard.press(40);
    EXPECT_TRUE(keyboard.down(40));
    keyboard.release(40);
    EXPECT_FALSE(keyboard.down(40));
    EXPECT_EQ(keyboard.hit(40), 2);
}

} // namespace
