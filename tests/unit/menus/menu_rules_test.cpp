// The player panel's team steps and the keys the controller window refuses.

#include "menus/menu_rules.hpp"

#include <gtest/gtest.h>

namespace {

struct TeamStep {
    TeamTable before;
    const char* button;
    TeamTable after;
};

TEST(TeamSteps, EachButtonStepsItsPlayerAndTheTableStaysNormalised) {
    const TeamStep cases[] = {
        // Player 1 always takes part: down from team 1 gives 0, which is raised back to 1.
        {{1, 0, 0, 0}, "btnDownPadPlayerOne", {1, 0, 0, 0}},
        {{4, 0, 0, 0}, "btnUpPadPlayerOne", {1, 0, 0, 0}},
        {{2, 0, 0, 0}, "btnUpPadPlayerOne", {3, 0, 0, 0}},
        // A player out of the game enters at its own colour; down from out wraps to purple.
        {{1, 0, 0, 0}, "btnUpPadPlayerTwo", {1, 2, 0, 0}},
        {{1, 0, 0, 0}, "btnDownPadPlayerTwo", {1, 4, 0, 0}},
        {{1, 2, 0, 0}, "btnUpPadPlayerThree", {1, 2, 3, 0}},
        {{1, 2, 3, 0}, "btnUpPadPlayerFour", {1, 2, 3, 4}},
        // Up from purple leaves the game, and takes the players after it out too.
        {{1, 4, 3, 2}, "btnUpPadPlayerTwo", {1, 0, 0, 0}},
        {{1, 2, 4, 1}, "btnUpPadPlayerThree", {1, 2, 0, 0}},
        // Two players may share a colour (a team game).
        {{1, 1, 0, 0}, "btnDownPadPlayerTwo", {1, 0, 0, 0}},
        {{2, 0, 0, 0}, "btnUpPadPlayerTwo", {2, 2, 0, 0}},
        // A player cannot play while the one before is out.
        {{1, 0, 0, 0}, "btnUpPadPlayerThree", {1, 0, 0, 0}},
        // Other names only normalise.
        {{0, 3, -1, 7}, "btnKeysPlayerOne", {1, 3, 4, 0}},
        {{1, 2, 0, 3}, "somethingElse", {1, 2, 0, 0}},
    };
    for (const TeamStep& c : cases)
        EXPECT_EQ(stepTeam(c.before, c.button), c.after) << c.button;
}

TEST(KeyCapture, TheLockAndHotKeysAreRefusedEverythingElseIsTaken) {
    struct Case {
        int code;
        bool refused;
    };
    const Case cases[] = {{27, true},  {145, true},  {144, true}, {20, true},  {19, true},
                          {43, true},  {222, true},  {65, false}, {37, false}, {32, false},
                          {13, false}, {112, false}, {16, false}, {0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isRefusedCaptureKey(c.code), c.refused) << c.code;
}

TEST(KeyCapture, PlayerNumbersComeFromTheEndOfTheWindowName) {
    EXPECT_EQ(playerIndexFromName("btnKeysPlayerOne"), 0);
    EXPECT_EQ(playerIndexFromName("btnDownPadPlayerTwo"), 1);
    EXPECT_EQ(playerIndexFromName("editBoxNamePlayerThree"), 2);
    EXPECT_EQ(playerIndexFromName("btnUpPadPlayerFour"), 3);
    EXPECT_EQ(playerIndexFromName("btnKeysPlayerFive"), -1);
    EXPECT_EQ(playerIndexFromName("PlayerOneButton"), -1);
    EXPECT_EQ(playerIndexFromName(""), -1);
}

} // namespace
