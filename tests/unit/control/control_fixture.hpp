#pragma once
// Shared fixture of the input module tests: clean platform input, empty input tables, a fresh
// hook table that records every action, and a clock set by hand.

#include "shell/input/control_hooks.hpp"
#include "shell/input/input_tables.hpp"

#include "platform/clock.hpp"
#include "platform/input/input.hpp"
#include "platform/input/joysticks.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/mouse.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace control_test {

class ControlFixture : public testing::Test {
  protected:
    void SetUp() override {
        platform::resetInput();
        clearInputTables();
        joystickCount = 0;
        for (PlayerInts* caps : {&joyHasHat, &joyHasZ, &joyHasR, &joyHasU, &joyHasV})
            *caps = PlayerInts{};
        controlHooks() = ControlHooks{};
        ControlHooks& hooks = controlHooks();
        hooks.activePlayerCount = [this] { return players; };
        hooks.noGravity = [this] { return noGravity; };
        hooks.mouseWindowsOpen = [this] { return menuOpen; };
        hooks.physicsPaused = [this] { return paused; };
    }
    void TearDown() override {
        controlHooks() = ControlHooks{};
        platform::resetInput();
    }

    // Adds a joystick port with all six axes and a hat, and counts it as found at start-up
    // with every capability.
    int addJoystick() {
        const int port = platform::joysticks().addPort(-1, 6, true);
        joystickCount = platform::joyCount();
        for (PlayerInts* caps : {&joyHasHat, &joyHasZ, &joyHasR, &joyHasU, &joyHasV})
            (*caps)[port] = 1;
        return port;
    }

    static int held(const ControlTable& table, int player) { return table[player][kHeldColumn]; }

    platform::ManualClock clock{10000};
    int players = 1;
    bool noGravity = false;
    bool menuOpen = false;
    bool paused = false;
};

} // namespace control_test
