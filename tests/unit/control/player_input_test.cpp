/*
 * Drives TControl::retrieveInput() with simulated devices and a settable clock, and checks the
 * control tables, mouse values and aim angles that it leaves behind. A test first sets up a player
 * through controlType and the key or joystick mappings, then puts the devices into a state, runs
 * one input step and reads the results. The tables are globals that last from step to step, so the
 * double-hit tests depend on the order of the steps and on the clock being set before each one.
 * The fixtures here add a keyboard timeline for double hits and a fully mapped joystick player to
 * the common ControlFixture.
 */
#include "shell/input/control.hpp"

#include "unit/control/control_fixture.hpp"

#include <cmath>
#include <numbers>

namespace {

using control_test::ControlFixture;
using platform::JoyAxis;
namespace key = platform::key;

// ---------------------------------------------------------------------------------------------
// Double hits of a keyboard player's down key, stepped every 10 ms.

class DoubleHit : public ControlFixture {
  protected:
    // SecondPressWithinTheWindowOfTheFirstPressEnd calls this again before each case, so it relies
    // on the base SetUp() to clear the press time and state left by the previous timeline.
    void SetUp() override {
        ControlFixture::SetUp();
        controlType[0] = 0;
        inputDown[0][kKeyColumn] = key::Down;
    }
    // One input step at t ms after the start of the timeline with the down key held or not;
    // returns the down state. The timeline starts well after the program did.
    int stepAt(int t, bool down) {
        // The clock has to move before retrieveInput(), because that call dates the press with the
        // current time.
        clock.set(kStartMs + t);
        if (down)
            platform::keyboard().press(key::Down);
        else
            platform::keyboard().release(key::Down);
        TControl::retrieveInput();
        return inputDown[0][kDoubleHitColumn];
    }
    // The first press: held from 0 to 100 ms, then released until just before `until`.
    void firstPressThenRelease(int until) {
        // Holding the key for eleven steps is still one press, so the state has to stay 0
        // throughout.
        for (int t = 0; t <= 100; t += 10)
            EXPECT_EQ(stepAt(t, true), 0) << "t=" << t;
        // The step at `until` is left to the caller, who decides whether the key is down in it.
        // With `until` = 110 no release step runs at all.
        for (int t = 110; t < until; t += 10)
            stepAt(t, false);
    }
    // The tests read a press time of 0 as "no press remembered", so the timeline must not produce
    // 0 as a real press time.
    static constexpr int kStartMs = 20000;
};

// The gap counts from the end of the first press, not from its start: a second press at 350 ms is
// 350 - 100 = 250 ms later and still counts, while one at 360 ms is 260 ms later and gives 0.
TEST_F(DoubleHit, SecondPressWithinTheWindowOfTheFirstPressEnd) {
    struct Case {
        int secondPressMs;
        int expectedState;
    };
    // The window runs from the last held step of the first press (100 ms): 250 ms, inclusive.
    const Case cases[] = {{120, 2}, {300, 2}, {350, 2}, {360, 0}, {400, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondPressMs);
        // The framework ran SetUp() only once for the whole test. Without this call the second
        // press of one case would run into the first press of the next.
        SetUp();
        firstPressThenRelease(c.secondPressMs);
        EXPECT_EQ(stepAt(c.secondPressMs, true), c.expectedState);
    }
}

// Follows one timeline through the states 0 (nothing or first press), 1 (released, waiting for a
// second press) and 2 (double hit). The steps after 110 ms are far apart on purpose: the result
// depends on the clock, not on the number of steps.
TEST_F(DoubleHit, StatesAlongTheTimeline) {
    firstPressThenRelease(110);
    // Each held step of the first press moves the press time on, so it holds 100 ms and not the 0
    // ms at which the key went down.
    EXPECT_EQ(inputDown[0][kPressTimeColumn], kStartMs + 100); // the last held step of the first press
    EXPECT_EQ(stepAt(110, false), 1);                          // released inside the window
    EXPECT_EQ(stepAt(300, true), 2);                           // second press: double hit
    // The second press does not move the press time: 340 - 100 = 240 ms is still inside the
    // window, but 360 - 100 = 260 ms is not. Had the time been renewed at 300 ms, the step at 360
    // ms would still give 2.
    EXPECT_EQ(stepAt(340, true), 2);                           // held while the window lasts
    EXPECT_EQ(stepAt(360, true), 0);                           // the window is over
    // The key is still down here, yet the time is cleared rather than set to 360 ms, so the rest
    // of this long hold does not begin a new first press in the same step.
    EXPECT_EQ(inputDown[0][kPressTimeColumn], 0);
}

// Letting go after a double hit ends it at once. At 210 ms only 110 ms of the window have passed,
// but the state goes to 0 and not back to the waiting state 1.
TEST_F(DoubleHit, ReleasingTheSecondPressClearsTheState) {
    firstPressThenRelease(200);
    EXPECT_EQ(stepAt(200, true), 2);
    EXPECT_EQ(stepAt(210, false), 0);
    EXPECT_EQ(inputDown[0][kPressTimeColumn], 0);
    EXPECT_EQ(stepAt(220, false), 0);
    // A third press starts over as a first press.
    EXPECT_EQ(stepAt(230, true), 0);
    // 230 ms is only 130 ms after the first press ended, so a remembered press would have made
    // this a double hit. The new press time shows that the first one was forgotten.
    EXPECT_EQ(inputDown[0][kPressTimeColumn], kStartMs + 230);
}

// Once the window has passed with the key up, the state drops from 1 to 0 without another press,
// and the press at 610 ms is dated as a new first press.
TEST_F(DoubleHit, LongPauseForgetsTheFirstPress) {
    firstPressThenRelease(600);
    EXPECT_EQ(stepAt(600, false), 0);
    EXPECT_EQ(stepAt(610, true), 0);
    EXPECT_EQ(inputDown[0][kPressTimeColumn], kStartMs + 610);
}

// Presses R at 0 ms, releases it at 50 ms and presses it again at 100 ms, which is a double hit of
// btn1 only. A press time or state shared between the tables would also show up in the down or up
// control.
TEST_F(DoubleHit, EveryControlHasItsOwnState) {
    inputBtn1[0][kKeyColumn] = 'R';
    clock.set(kStartMs);
    platform::keyboard().press('R');
    TControl::retrieveInput();
    platform::keyboard().release('R');
    clock.set(kStartMs + 50);
    TControl::retrieveInput();
    platform::keyboard().press('R');
    clock.set(kStartMs + 100);
    TControl::retrieveInput();
    EXPECT_EQ(inputBtn1[0][kDoubleHitColumn], 2);
    EXPECT_EQ(inputDown[0][kDoubleHitColumn], 0);
    EXPECT_EQ(inputUp[0][kDoubleHitColumn], 0);
}

// ---------------------------------------------------------------------------------------------
// Keyboard and keyboard-with-mouse players.

TEST_F(ControlFixture, KeyboardButtonTwoExcludesEveryOtherControl) {
    controlType[0] = 0;
    inputRight[0][kKeyColumn] = key::Right;
    inputUp[0][kKeyColumn] = key::Up;
    inputBtn0[0][kKeyColumn] = 'E';
    inputBtn2[0][kKeyColumn] = 'A';
    platform::keyboard().press(key::Right);
    platform::keyboard().press(key::Up);
    platform::keyboard().press('E');
    platform::keyboard().press('A');
    TControl::retrieveInput();
    // Right, up and E are physically down as well, so the zeros expected below come from btn2
    // suppressing them and not from idle keys.
    EXPECT_EQ(held(inputBtn2, 0), 1);
    for (const ControlTable* table : {&inputUp, &inputDown, &inputLeft, &inputRight, &inputBtn0, &inputBtn1})
        EXPECT_EQ(held(*table, 0), 0);

    platform::keyboard().release('A');
    // The other keys were never released, and they count again in the very next step. The
    // suppression therefore affects the result of a step only and needs no new key press to end.
    TControl::retrieveInput();
    EXPECT_EQ(held(inputBtn2, 0), 0);
    EXPECT_EQ(held(inputRight, 0), 1);
    EXPECT_EQ(held(inputUp, 0), 1);
    EXPECT_EQ(held(inputBtn0, 0), 1);
    EXPECT_EQ(held(inputLeft, 0), 0);
}

// With swap 0 the left button is primary and the right one secondary; with swap 1 they trade
// places. The case {1, true, false, 0, 1} thus holds the left button, reads it as secondary and
// gets btn2 from it.
TEST_F(ControlFixture, KeyboardAndMouseTakesLookAroundFromTheSecondaryButton) {
    struct Case {
        int swap;
        bool left;
        bool right;
        int primary;
        int secondary;
    };
    const Case cases[] = {
        {0, false, true, 0, 1}, {0, true, false, 1, 0}, {1, true, false, 0, 1},
        {1, false, true, 1, 0}, {0, true, true, 1, 1},  {1, false, false, 0, 0},
    };
    controlType[0] = 5;
    inputRight[0][kKeyColumn] = key::Right;
    inputBtn2[0][kKeyColumn] = key::RightShift; // ignored: the mouse looks around
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "swap " << c.swap << " left " << c.left << " right " << c.right);
        // Buttons and keys stay down until released, so each case starts from idle devices and
        // presses its keys again. Otherwise the right button of the first case would still be down
        // in the second.
        platform::resetInput();
        swapMouseButtons = c.swap;
        platform::keyboard().press(key::Right);
        platform::keyboard().press(key::RightShift);
        if (c.left) platform::mouse().press(1);
        if (c.right) platform::mouse().press(2);
        TControl::retrieveInput();
        EXPECT_EQ(mousePrimaryDown, c.primary);
        EXPECT_EQ(mouseSecondaryDown, c.secondary);
        EXPECT_EQ(held(inputBtn2, 0), c.secondary);
        // Unlike the keyboard player, looking around does not stop the keys.
        EXPECT_EQ(held(inputRight, 0), 1);
    }
}

// Hits count the presses since the last reading, while the down values tell whether the button is
// held now. Button 3 is pressed twice before the first step, giving 2 hits but a down value of 1.
TEST_F(ControlFixture, MouseHitsAndMiddleButton) {
    platform::mouse().press(1);
    platform::mouse().press(3);
    platform::mouse().release(3);
    platform::mouse().press(3);
    platform::mouse().press(2);
    TControl::retrieveInput();
    EXPECT_EQ(mouseHit1, 1);
    EXPECT_EQ(mouseHit2, 1);
    EXPECT_EQ(mouseHit3, 2);
    EXPECT_EQ(mouseMiddleDown, 1);
    TControl::retrieveInput(); // hits are counted once
    EXPECT_EQ(mouseHit1, 0);
    EXPECT_EQ(mouseHit3, 0);
    EXPECT_EQ(mouseMiddleDown, 1);
}

TEST_F(ControlFixture, MouseIsNotReadWhileAMenuWindowIsOpen) {
    platform::mouse().press(1);
    TControl::retrieveInput();
    EXPECT_EQ(mouseHit1, 1);
    EXPECT_EQ(mousePrimaryDown, 1);

    // From here on the mouse changes under the open menu: the left button goes up and the right
    // one goes down. The values read before have to stay as they were.
    menuOpen = true;
    platform::mouse().release(1);
    platform::mouse().press(2);
    TControl::retrieveInput();
    // Two steps in a row show that the old values are kept and not merely cleared one step late.
    TControl::retrieveInput();
    EXPECT_EQ(mouseHit1, 1); // the value of the step before the menu opened
    EXPECT_EQ(mouseHit2, 0);
    EXPECT_EQ(mousePrimaryDown, 1);
    EXPECT_EQ(mouseSecondaryDown, 0);

    TControl::resetMouseBtn(); // the menu closes its windows
    EXPECT_EQ(mouseHit1, 0);
    EXPECT_EQ(mousePrimaryDown, 0);
    menuOpen = false;
    TControl::retrieveInput();
    EXPECT_EQ(mouseHit2, 0); // the click made in the menu was flushed
    // The right button is still physically down after the menu closes, so it reads as held
    // although its press no longer counts as a hit.
    EXPECT_EQ(mouseSecondaryDown, 1);
}

// The held value 7 and the aim 12 are markers that an input step would overwrite. All players
// share the key J, so a player who is read gets 1 and one who is skipped keeps 7.
TEST_F(ControlFixture, OnlyThePlayersWithABodyAreRead) {
    players = 2;
    for (int p = 0; p < kInputPlayers; ++p) {
        controlType[p] = 0;
        inputLeft[p][kKeyColumn] = 'J';
        inputLeft[p][kHeldColumn] = 7;
        analogAim[p] = 12.0f;
    }
    platform::keyboard().press('J');
    TControl::retrieveInput();
    EXPECT_EQ(held(inputLeft, 0), 1);
    EXPECT_EQ(held(inputLeft, 1), 1);
    // The aim is reset for keyboard players too, so no old angle stays in force for a player who
    // is read.
    EXPECT_EQ(analogAim[1], kNoAnalogAim);
    EXPECT_EQ(held(inputLeft, 2), 7);
    EXPECT_EQ(held(inputLeft, 3), 7);
    EXPECT_EQ(analogAim[3], 12.0f);
}

// ---------------------------------------------------------------------------------------------
// Joystick players.

class JoystickPlayer : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        port = addJoystick();
        // Control type 0 is the keyboard, so a joystick player is stored as the port plus one:
        // port 0 becomes type 1.
        controlType[0] = port + 1;
        joyDeadZone[0] = 0.5f;
        // The three controls use different buttons, with btn1 and btn2 out of numerical order, so
        // a mix-up of the mappings shows in the results.
        joyButton0[0] = 0;
        joyButton1[0] = 2;
        joyButton2[0] = 1;
        joyAimVertical[0] = 2;   // R
        joyAimHorizontal[0] = 3; // U
        joyTriggerAxis[0] = 1;   // Z
    }
    platform::Joysticks& joys() { return platform::joysticks(); }
    // The held columns of up, down, left, right, btn0, btn1, btn2 and inputDownExtra.
    std::array<int, 8> state() const {
        return {held(inputUp, 0),   held(inputDown, 0), held(inputLeft, 0), held(inputRight, 0),
                held(inputBtn0, 0), held(inputBtn1, 0), held(inputBtn2, 0), inputDownExtra[0]};
    }
    int port = 0;
};

// The comparison is strict: a value equal to the dead zone of 0.5 does nothing, and 0.51 counts.
// Negative Y is up and negative X is left. An empty expected list stands for eight zeros.
TEST_F(JoystickPlayer, StickDirectionsStartBeyondTheDeadZone) {
    struct Case {
        JoyAxis axis;
        float value;
        std::array<int, 8> expected;
    };
    const Case cases[] = {
        {JoyAxis::Y, -0.5f, {}}, {JoyAxis::Y, -0.51f, {1, 0, 0, 0, 0, 0, 0, 0}},
        {JoyAxis::Y, 0.5f, {}},  {JoyAxis::Y, 0.51f, {0, 1, 0, 0, 0, 0, 0, 0}},
        {JoyAxis::X, -0.5f, {}}, {JoyAxis::X, -0.51f, {0, 0, 1, 0, 0, 0, 0, 0}},
        {JoyAxis::X, 0.5f, {}},  {JoyAxis::X, 0.51f, {0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.axis) << " = " << c.value);
        // Axis values persist, so without this the X cases would still see the last Y value and
        // report down as well.
        joys().rest(port);
        joys().setAxis(port, c.axis, c.value);
        TControl::retrieveInput();
        EXPECT_EQ(state(), c.expected);
    }
}

TEST_F(JoystickPlayer, DeadZoneIsThePlayersOwn) {
    joyDeadZone[0] = 0.2f;
    // 0.3 lies above this player's 0.2 but below the 0.5 from SetUp(), so it registers only if the
    // configured value is used.
    joys().setAxis(port, JoyAxis::X, 0.3f);
    TControl::retrieveInput();
    EXPECT_EQ(held(inputRight, 0), 1);
}

TEST_F(JoystickPlayer, ConfiguredButtons) {
    joyButton0[0] = 5;
    joyButton1[0] = 6;
    joyButton2[0] = 31;
    joys().press(port, 6);
    joys().press(port, 31);
    TControl::retrieveInput();
    EXPECT_EQ(state(), (std::array<int, 8>{0, 0, 0, 0, 0, 1, 1, 0}));
    // Buttons 6 and 31 stay down; btn0 joins them once its own button is pressed.
    joys().press(port, 5);
    TControl::retrieveInput();
    EXPECT_EQ(held(inputBtn0, 0), 1);
}

TEST_F(JoystickPlayer, HatDirectionsWithAndWithoutGravity) {
    struct Case {
        float hat;
        std::array<int, 8> withGravity;
        std::array<int, 8> withoutGravity;
    };
    // up, down, left, right, btn0, btn1, btn2, downExtra
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
        {0.125f, {0, 0, 0, 1, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0, 0, 0}},
        {0.25f, {0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}},
        {0.375f, {0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 0, 0, 0}},
        {0.5f, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {0.625f, {0, 0, 1, 0, 0, 0, 0, 1}, {0, 1, 1, 0, 0, 0, 0, 0}},
        {0.75f, {0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}},
        {0.875f, {0, 0, 1, 0, 0, 1, 0, 0}, {1, 0, 1, 0, 0, 0, 0, 0}},
        {-1.0f, {}, {}},
        {0.3f, {}, {}},
    };
    for (const bool gravity : {true, false}) {
        noGravity = !gravity;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "hat " << c.hat << (gravity ? " with" : " without") << " gravity");
            joys().setHat(port, c.hat);
            TControl::retrieveInput();
            EXPECT_EQ(state(), gravity ? c.withGravity : c.withoutGravity);
        }
    }
}

TEST_F(JoystickPlayer, HatIsIgnoredWithoutTheCapability) {
    joyHasHat[port] = 0;
    joys().setHat(port, 0.25f);
    TControl::retrieveInput();
    EXPECT_EQ(held(inputRight, 0), 0);
}

// Values below -0.5 hold btn2 and values above 0.5 set inputDownExtra, both limits excluded. The
// ends differ: 1.0 still counts, but exactly -1.0 gives nothing, while -0.99 holds btn2.
TEST_F(JoystickPlayer, TriggerAxisIsTwoSided) {
    struct Case {
        float value;
        int btn2;
        int downExtra;
    };
    const Case cases[] = {{-0.7f, 1, 0}, {-1.0f, 0, 0}, {-0.5f, 0, 0}, {0.0f, 0, 0},
                          {0.5f, 0, 0},  {0.7f, 0, 1},  {1.0f, 0, 1},  {-0.99f, 1, 0}};
    // Ordered by axis code, so code 1 is Z at index 0 and code 4 is V at index 3.
    const JoyAxis axes[] = {JoyAxis::Z, JoyAxis::R, JoyAxis::U, JoyAxis::V};
    joyAimVertical[0] = 1;
    // Code 0 is the X axis, which none of the trigger codes 1 to 4 selects, so the second aim axis
    // stays at rest throughout. An accidental aim would raise a held btn2 from 1 to 2 and spoil
    // the comparison.
    joyAimHorizontal[0] = 0;
    for (int code = 1; code <= 4; ++code) {
        joyTriggerAxis[0] = code;
        // Aim on another axis, kept at rest, so that the trigger's value does not aim.
        joyAimVertical[0] = code == 1 ? 2 : 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "axis code " << code << " = " << c.value);
            joys().rest(port);
            joys().setAxis(port, axes[code - 1], c.value);
            TControl::retrieveInput();
            EXPECT_EQ(held(inputBtn2, 0), c.btn2);
            EXPECT_EQ(inputDownExtra[0], c.downExtra);
            EXPECT_EQ(held(inputDown, 0), 0); // the trigger is not the down key
        }
    }
}

// The trigger goes down at 0 ms, up at 20 ms and down again at 40 ms, well inside the 250 ms
// window. The double hit is recorded in the table of the down control although its held column
// stays 0, so code that reads the state must not expect the two columns to agree.
TEST_F(JoystickPlayer, TriggerCountsAsTheDownKeyForTheDoubleHit) {
    const int base = 30000;
    const float pulses[] = {0.9f, 0.0f, 0.9f};
    for (int step = 0; step < 3; ++step) {
        clock.set(base + 20 * step);
        joys().setAxis(port, JoyAxis::Z, pulses[step]);
        TControl::retrieveInput();
    }
    EXPECT_EQ(inputDown[0][kDoubleHitColumn], 2);
    EXPECT_EQ(held(inputDown, 0), 0);
    EXPECT_EQ(inputUp[0][kDoubleHitColumn], 0);
}

TEST_F(JoystickPlayer, TriggerAxisNeedsTheCapability) {
    joyHasZ[port] = 0;
    // With the capability present, 0.9 on this axis would set inputDownExtra to 1, as the
    // two-sided trigger test shows.
    joys().setAxis(port, JoyAxis::Z, 0.9f);
    TControl::retrieveInput();
    EXPECT_EQ(inputDownExtra[0], 0);
}

// The expected angles match atan2(-r, -u) in degrees. For r = -0.7 and u = -0.7 that is atan2(0.7,
// 0.7) = 45, and for r = 0.6 and u = 0 it is -90. Each case sets both axes, so nothing carries
// over from the one before.
TEST_F(JoystickPlayer, AimFromTheStick) {
    struct Case {
        float r; // first aim axis
        float u; // second aim axis
        float degrees;
    };
    // The angle is measured from the stick pushed left, counter-clockwise with y down the axis.
    const Case cases[] = {
        {0.6f, 0.0f, -90.0f},  // down
        {-1.0f, 0.0f, 90.0f},  // up
        {0.0f, -0.8f, 0.0f},   // left
        {0.0f, 0.8f, -180.0f}, // right
        {-0.7f, -0.7f, 45.0f}, // up and left
        {0.7f, 0.7f, -135.0f}, // down and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.r << " U " << c.u);
        joys().setAxis(port, JoyAxis::R, c.r);
        joys().setAxis(port, JoyAxis::U, c.u);
        TControl::retrieveInput();
        // -180 and 180 are the same direction.
        EXPECT_NEAR(std::remainder(analogAim[0] - c.degrees, 360.0f), 0.0f, 1e-4);
        // The remainder above would also accept 270 for -90. This bound pins the result to one
        // turn from -180 to 180, with both ends allowed.
        EXPECT_LE(std::fabs(analogAim[0]), 180.0f);
        // Aiming alone holds btn0; its configured button is not pressed here.
        EXPECT_EQ(held(inputBtn0, 0), 1);
    }
}

// Both axes sit exactly at 0.5, which is not beyond the threshold. Together they push the stick
// about 0.71 from the centre, so the test also shows that each axis is compared on its own and not
// the length of the two.
TEST_F(JoystickPlayer, NoAimInsideTheFixedThreshold) {
    joyDeadZone[0] = 0.1f; // the aim threshold does not follow the dead zone
    joys().setAxis(port, JoyAxis::R, 0.5f);
    joys().setAxis(port, JoyAxis::U, -0.5f);
    TControl::retrieveInput();
    EXPECT_EQ(analogAim[0], kNoAnalogAim);
    EXPECT_EQ(held(inputBtn0, 0), 0);
}

// The held column of btn2 is not just 0 or 1: it is 2 while the player aims as well, and falls
// back to 1 when the aim ends with the button still down.
TEST_F(JoystickPlayer, AimTurnsLookAroundIntoItsAimingState) {
    joys().press(port, joyButton2[0]);
    joys().setAxis(port, JoyAxis::R, 0.9f);
    TControl::retrieveInput();
    EXPECT_EQ(held(inputBtn2, 0), 2);
    joys().setAxis(port, JoyAxis::R, 0.0f);
    TControl::retrieveInput();
    EXPECT_EQ(held(inputBtn2, 0), 1);
    EXPECT_EQ(analogAim[0], kNoAnalogAim); // the aim is reset every step
}

// An aim needs two usable axes. The first must have a code from 1 to 4, the second may also be 0
// for X, and every axis in use except X needs its capability. So {2, 0, 3} still aims, because the
// missing U is not used, while {2, 3, 3} does not.
TEST_F(JoystickPlayer, AimAxesAndTheirCapabilities) {
    struct Case {
        int vertical;
        int horizontal;
        int dropCapability; // 0 none, else the axis code whose capability is missing
        bool aims;
    };
    const Case cases[] = {
        {2, 0, 0, true}, {4, 3, 0, true},  {2, 3, 3, false}, {2, 3, 2, false},
        {2, 0, 3, true}, {0, 3, 0, false}, {5, 3, 0, false}, {2, 7, 0, false},
    };
    // Indexed by axis code. X has no capability entry, hence the null at index 0 and the loops
    // that start at 1.
    PlayerInts* capability[] = {nullptr, &joyHasZ, &joyHasR, &joyHasU, &joyHasV};
    const JoyAxis axes[] = {JoyAxis::X, JoyAxis::Z, JoyAxis::R, JoyAxis::U, JoyAxis::V};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "v " << c.vertical << " h " << c.horizontal << " without " << c.dropCapability);
        for (int code = 1; code <= 4; ++code)
            (*capability[code])[port] = code == c.dropCapability ? 0 : 1;
        joyAimVertical[0] = c.vertical;
        joyAimHorizontal[0] = c.horizontal;
        // 0 is none of the trigger codes 1 to 4, which keeps the deflected axes below from also
        // being read as a trigger.
        joyTriggerAxis[0] = 0;
        joys().rest(port);
        // Every axis with a code from 1 to 4 is pushed well past the threshold, so a case without
        // an aim fails because of its configuration and not because of a resting stick. X stays at
        // rest, which shows in {2, 0, 0} that one deflected axis is enough.
        for (int code = 1; code <= 4; ++code)
            joys().setAxis(port, axes[code], 0.9f);
        TControl::retrieveInput();
        EXPECT_EQ(analogAim[0] != kNoAnalogAim, c.aims);
    }
}

// In the fixed layout the mappings from SetUp() give way to set ones: Z above the middle is
// downExtra, R is btn2, and buttons 11 to 14 act as up, down, left and right. Up and down depend
// on gravity in the same way as on the hat.
TEST_F(JoystickPlayer, FixedLayout) {
    struct Case {
        const char* what;
        // The joystick is added again for each case, so the port is passed in when the case runs
        // and not stored in the table.
        void (*set)(platform::Joysticks&, int port);
        std::array<int, 8> withGravity;
        std::array<int, 8> withoutGravity;
    };
    const Case cases[] = {
        {"Z",
         [](platform::Joysticks& j, int p) { j.setAxis(p, JoyAxis::Z, 0.6f); },
         {0, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 0, 0, 0, 0, 0, 1}},
        {"R",
         [](platform::Joysticks& j, int p) { j.setAxis(p, JoyAxis::R, 0.6f); },
         {0, 0, 0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 0, 0, 1, 0}},
        {"button 13",
         [](platform::Joysticks& j, int p) { j.press(p, 13); },
         {0, 0, 1, 0, 0, 0, 0, 0},
         {0, 0, 1, 0, 0, 0, 0, 0}},
        {"button 14",
         [](platform::Joysticks& j, int p) { j.press(p, 14); },
         {0, 0, 0, 1, 0, 0, 0, 0},
         {0, 0, 0, 1, 0, 0, 0, 0}},
        {"button 11",
         [](platform::Joysticks& j, int p) { j.press(p, 11); },
         {0, 0, 0, 0, 0, 1, 0, 0},
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"button 12",
         [](platform::Joysticks& j, int p) { j.press(p, 12); },
         {0, 0, 0, 0, 0, 0, 0, 1},
         {0, 1, 0, 0, 0, 0, 0, 0}},
        // Neither the trigger axis nor the hat is read in the fixed layout.
        {"hat", [](platform::Joysticks& j, int p) { j.setHat(p, 0.25f); }, {}, {}},
        {"Z low", [](platform::Joysticks& j, int p) { j.setAxis(p, JoyAxis::Z, -0.7f); }, {}, {}},
    };
    joyFixedStick[0] = 1;
    for (const bool gravity : {true, false}) {
        noGravity = !gravity;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (gravity ? " with" : " without") << " gravity");
            platform::resetInput();
            // controlType[0] keeps its value from SetUp(), so this joystick has to get the same
            // port as the one it replaces.
            port = addJoystick();
            c.set(joys(), port);
            TControl::retrieveInput();
            EXPECT_EQ(state(), gravity ? c.withGravity : c.withoutGravity);
            // R at 0.6 would be an aim in the configured layout; here it must only hold btn2.
            EXPECT_EQ(analogAim[0], kNoAnalogAim);
        }
    }
}

// The configured aim axes are still R and U, which would make U = -0.8 a push to the left with an
// angle of 0. Getting 90 proves that the fixed pair is used instead.
TEST_F(JoystickPlayer, FixedLayoutAimsWithUAndV) {
    joyFixedStick[0] = 1;
    joys().setAxis(port, JoyAxis::U, -0.8f);
    TControl::retrieveInput();
    EXPECT_NEAR(analogAim[0], 90.0f, 1e-4); // U is the first aim axis, pushed up
    EXPECT_EQ(held(inputBtn0, 0), 1);

    // V is at rest and adds nothing to the angle, but the aim still needs both axes to exist.
    joyHasV[port] = 0;
    TControl::retrieveInput();
    EXPECT_EQ(analogAim[0], kNoAnalogAim);
}

// The player's control type and port stay valid and the stick, button and hat are all active, so
// only the joystick count can keep the table empty.
TEST_F(JoystickPlayer, NothingIsReadWhenNoJoystickWasFound) {
    joystickCount = 0;
    joys().setAxis(port, JoyAxis::X, 1.0f);
    joys().press(port, 0);
    joys().setHat(port, 0.0f);
    TControl::retrieveInput();
    EXPECT_EQ(state(), (std::array<int, 8>{}));
}

// Every reading of a player comes from the joystick the player chose, whatever the player's
// number: sticks, configured and fixed buttons, trigger, aim axes, hat and capabilities.
TEST_F(ControlFixture, EachPlayerReadsOnlyItsOwnJoystick) {
    const int first = addJoystick();
    const int second = addJoystick();
    players = 2;
    controlType[0] = second + 1; // player 1 plays with the second joystick
    controlType[1] = first + 1;  // player 2 with the first
    for (int p = 0; p < 2; ++p) {
        joyDeadZone[p] = 0.5f;
        joyButton0[p] = 0;
        joyButton1[p] = 2;
        joyButton2[p] = 1;
        joyAimVertical[p] = 2;
        joyAimHorizontal[p] = 3;
        joyTriggerAxis[p] = 1;
    }
    // Only the second joystick has a hat.
    joyHasHat[first] = 0;

    platform::Joysticks& joys = platform::joysticks();
    joys.setAxis(second, JoyAxis::X, 1.0f);
    joys.press(second, 2);
    joys.setAxis(second, JoyAxis::Z, 0.8f);
    joys.setAxis(second, JoyAxis::R, 0.9f);
    joys.setHat(second, 0.75f);
    TControl::retrieveInput();
    // The stick points right while the hat points left, and both controls end up held: the two
    // sources add up and do not cancel each other.
    EXPECT_EQ(held(inputRight, 0), 1);
    EXPECT_EQ(held(inputBtn1, 0), 1);
    EXPECT_EQ(inputDownExtra[0], 1);
    EXPECT_NEAR(analogAim[0], -90.0f, 1e-4);
    EXPECT_EQ(held(inputLeft, 0), 1); // from the hat
    for (const ControlTable* table :
         {&inputUp, &inputDown, &inputLeft, &inputRight, &inputBtn0, &inputBtn1, &inputBtn2})
        EXPECT_EQ(held(*table, 1), 0);
    EXPECT_EQ(inputDownExtra[1], 0);
    EXPECT_EQ(analogAim[1], kNoAnalogAim);

    // The fixed layout reads the chosen joystick too.
    joys.rest(second);
    // The hat is not read in the fixed layout, so the left control expected below comes from
    // button 13 and not from the hat position set earlier.
    joyFixedStick[0] = joyFixedStick[1] = 1;
    joys.press(second, 13);
    TControl::retrieveInput();
    EXPECT_EQ(held(inputLeft, 0), 1);
    EXPECT_EQ(held(inputLeft, 1), 0);
}

} // namespace
