// Player input retrieval: turns the raw keyboard, mouse and joystick state into the per-player
// input tables once per fixed step.
#include "shell/input/control.hpp"

#include "shell/input/control_hooks.hpp"
#include "shell/input/input_tables.hpp"

#include "platform/clock.hpp"
#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using platform::JoyAxis;

// Beyond this a stick counts as deflected for aiming and an axis as pressed as a trigger. It
// is a constant, not the player's dead zone.
constexpr float kAxisThreshold = 0.5f;
// A second press that starts within this time (ms) of the end of the first is a double hit.
constexpr int kDoubleHitWindowMs = 250;

// Joystick buttons of the fixed layout.
constexpr int kFixedUpButton = 11;
constexpr int kFixedDownButton = 12;
constexpr int kFixedLeftButton = 13;
constexpr int kFixedRightButton = 14;

// Exact hat readings of the eight directions, clockwise from up.
constexpr float kHatUp = 0.0f;
constexpr float kHatUpRight = 0.125f;
constexpr float kHatRight = 0.25f;
constexpr float kHatDownRight = 0.375f;
constexpr float kHatDown = 0.5f;
constexpr float kHatDownLeft = 0.625f;
constexpr float kHatLeft = 0.75f;
constexpr float kHatUpLeft = 0.875f;

bool ask(const std::function<bool()>& query) {
    return query && query();
}

void readMouse() {
    // The click that a menu, sub-menu or dialog window takes must not reach the game: while one
    // is open the values stay as they were.
    if (ask(controlHooks().mouseWindowsOpen)) return;
    mouseHit1 = platform::mouseHit(1);
    mouseHit2 = platform::mouseHit(2);
    mouseHit3 = platform::mouseHit(3);
    const int left = platform::mouseDown(1) ? 1 : 0;
    const int right = platform::mouseDown(2) ? 1 : 0;
    mousePrimaryDown = swapMouseButtons != 0 ? right : left;
    mouseSecondaryDown = swapMouseButtons != 0 ? left : right;
    mouseMiddleDown = platform::mouseDown(3) ? 1 : 0;
}

void resetPlayer(int i) {
    for (ControlTable* table : controlTables())
        (*table)[i][kHeldColumn] = 0;
    inputDownExtra[i] = 0;
    analogAim[i] = kNoAnalogAim;
}

bool keyHeld(const ControlTable& table, int i) {
    return platform::keyDown(table[i][kKeyColumn]);
}

void holdIfKeyDown(ControlTable& table, int i) {
    if (keyHeld(table, i)) table[i][kHeldColumn] = 1;
}

void readKeyboardAndMouse(int i) {
    for (ControlTable* table : {&inputUp, &inputDown, &inputLeft, &inputRight, &inputBtn0, &inputBtn1})
        holdIfKeyDown(*table, i);
    if (mouseSecondaryDown != 0) inputBtn2[i][kHeldColumn] = 1;
}

void readKeyboard(int i) {
    // Button 2 looks around: while it is held the player does nothing else.
    if (keyHeld(inputBtn2, i)) {
        inputBtn2[i][kHeldColumn] = 1;
        return;
    }
    for (ControlTable* table : {&inputUp, &inputDown, &inputLeft, &inputRight, &inputBtn0, &inputBtn1})
        holdIfKeyDown(*table, i);
}

// One joystick as one player reads it. Every reading of the player, sticks, axes, buttons and
// hat, comes from the port of the joystick the player chose, and the capabilities are those
// of that port.
class PlayerJoystick {
  public:
    explicit PlayerJoystick(int port) : port_(port) {}

    float axis(JoyAxis axis) const { return platform::joyAxis(port_, axis); }
    bool down(int button) const { return platform::joyDown(port_, button); }
    float hat() const { return platform::joyHat(port_); }
    bool hasHat() const { return capability(joyHasHat); }

    // Whether the joystick has the axis of code 1 Z, 2 R, 3 U, 4 V; `axisOfCode` gives it.
    bool hasAxisCode(int code) const {
        switch (code) {
        case 1:
            return capability(joyHasZ);
        case 2:
            return capability(joyHasR);
        case 3:
            return capability(joyHasU);
        case 4:
            return capability(joyHasV);
        default:
            return false;
        }
    }
    static JoyAxis axisOfCode(int code) {
        switch (code) {
        case 1:
            return JoyAxis::Z;
        case 2:
            return JoyAxis::R;
        case 3:
            return JoyAxis::U;
        default:
            return JoyAxis::V;
        }
    }
    bool hasZ() const { return capability(joyHasZ); }
    bool hasU() const { return capability(joyHasU); }
    bool hasV() const { return capability(joyHasV); }

  private:
    bool capability(const PlayerInts& table) const {
        return port_ >= 0 && port_ < kInputPlayers && table[port_] != 0;
    }
    int port_;
};

void hold(ControlTable& table, int i) {
    table[i][kHeldColumn] = 1;
}

// The stick aims: the angle in degrees, shooting held, and a held look-around button turns
// into its aiming state 2.
void aim(int i, float vertical, float horizontal) {
    if (std::fabs(vertical) <= kAxisThreshold && std::fabs(horizontal) <= kAxisThreshold) return;
    analogAim[i] = static_cast<float>(-std::atan2(vertical, -horizontal) * 180.0 / std::numbers::pi);
    hold(inputBtn0, i);
    if (inputBtn2[i][kHeldColumn] == 1) inputBtn2[i][kHeldColumn] = 2;
}

// Upward and downward of the hat and the fixed layout: moving without gravity, jumping or
// ghosting down with it.
void upward(int i, bool noGravity) {
    hold(noGravity ? inputUp : inputBtn1, i);
}
void downward(int i, bool noGravity) {
    if (noGravity)
        hold(inputDown, i);
    else
        inputDownExtra[i] = 1;
}

void readFixedLayout(int i, const PlayerJoystick& joy, bool noGravity) {
    if (joy.hasZ() && joy.axis(JoyAxis::Z) > kAxisThreshold) inputDownExtra[i] = 1;
    if (joy.axis(JoyAxis::R) > kAxisThreshold) hold(inputBtn2, i);
    if (joy.hasU() && joy.hasV()) aim(i, joy.axis(JoyAxis::U), joy.axis(JoyAxis::V));
    if (joy.down(kFixedLeftButton)) hold(inputLeft, i);
    if (joy.down(kFixedRightButton)) hold(inputRight, i);
    if (joy.down(kFixedUpButton)) upward(i, noGravity);
    if (joy.down(kFixedDownButton)) downward(i, noGravity);
}

void readHat(int i, float hat, bool noGravity) {
    if (hat == kHatUp) {
        upward(i, noGravity);
    } else if (hat == kHatUpRight) {
        hold(inputRight, i);
        upward(i, noGravity);
    } else if (hat == kHatRight) {
        hold(inputRight, i);
    } else if (hat == kHatDownRight) {
        hold(inputRight, i);
        downward(i, noGravity);
    } else if (hat == kHatDown) {
        downward(i, noGravity);
    } else if (hat == kHatDownLeft) {
        hold(inputLeft, i);
        downward(i, noGravity);
    } else if (hat == kHatLeft) {
        hold(inputLeft, i);
    } else if (hat == kHatUpLeft) {
        hold(inputLeft, i);
        upward(i, noGravity);
    }
}

void readJoystick(int i) {
    const PlayerJoystick joy(controlType[i] - 1);
    const bool noGravity = ask(controlHooks().noGravity);

    const float deadZone = joyDeadZone[i];
    const float x = joy.axis(JoyAxis::X);
    const float y = joy.axis(JoyAxis::Y);
    if (y < -deadZone) hold(inputUp, i);
    if (y > deadZone) hold(inputDown, i);
    if (x < -deadZone) hold(inputLeft, i);
    if (x > deadZone) hold(inputRight, i);

    if (joy.down(joyButton0[i])) hold(inputBtn0, i);
    if (joy.down(joyButton1[i])) hold(inputBtn1, i);
    if (joy.down(joyButton2[i])) hold(inputBtn2, i);

    if (joyFixedStick[i] != 0) {
        readFixedLayout(i, joy, noGravity);
        return;
    }

    const int trigger = joyTriggerAxis[i];
    if (joy.hasAxisCode(trigger)) {
        // An axis resting at exactly -1 (a trigger that reads -1 when released) gives nothing.
        const float value = joy.axis(PlayerJoystick::axisOfCode(trigger));
        if (value > kAxisThreshold) inputDownExtra[i] = 1;
        if (value > -1.0f && value < -kAxisThreshold) hold(inputBtn2, i);
    }

    const int vertical = joyAimVertical[i];
    const int horizontal = joyAimHorizontal[i];
    if (joy.hasAxisCode(vertical) && (horizontal == 0 || joy.hasAxisCode(horizontal))) {
        const float h = horizontal == 0 ? 0.0f : joy.axis(PlayerJoystick::axisOfCode(horizontal));
        aim(i, joy.axis(PlayerJoystick::axisOfCode(vertical)), h);
    }

    if (joy.hasHat()) readHat(i, joy.hat(), noGravity);
}

} // namespace

int TControl::retrieveInput() {
    readMouse();
    const ControlHooks& hooks = controlHooks();
    const int players = std::clamp(hooks.activePlayerCount ? hooks.activePlayerCount() : 0, 0, kInputPlayers);
    const int now = platform::millisecs();
    for (int i = 0; i < players; ++i) {
        resetPlayer(i);
        switch (controlType[i]) {
        case 5:
            readKeyboardAndMouse(i);
            break;
        case 0:
            readKeyboard(i);
            break;
        default:
            if (joystickCount != 0) readJoystick(i);
            break;
        }
        retrieveDoubleHitKey(i, now);
    }
    return 0;
}

int TControl::retrieveDoubleHitKey(int player, int nowMs) {
    if (player < 0 || player >= kInputPlayers) return 0;
    for (ControlTable* table : controlTables()) {
        std::array<int, 4>& row = (*table)[player];
        const bool held = row[kHeldColumn] != 0 || (table == &inputDown && inputDownExtra[player] != 0);
        const bool expired = nowMs - row[kPressTimeColumn] > kDoubleHitWindowMs;
        int& state = row[kDoubleHitColumn];
        if (held) {
            if (state == 0) {
                row[kPressTimeColumn] = nowMs;
            } else if (expired) {
                row[kPressTimeColumn] = 0;
                state = 0;
            } else {
                state = 2;
            }
        } else if (!expired) {
            if (state == 2) {
                row[kPressTimeColumn] = 0;
                state = 0;
            } else {
                state = 1;
            }
        } else {
            state = 0;
        }
    }
    return 0;
}
