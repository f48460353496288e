/*
 * Checks the display name that keyCodeName gives for a numeric key code, using a table of code and
 * name pairs run through one parameterised test. Codes that have no name are expected to give an
 * empty text.
 */
#include "shell/input/key_names.hpp"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    int code;
    const char* name;
};

class KeyCodeNameTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeNameTest, NamesTheKey) { EXPECT_EQ(keyCodeName(GetParam().code), GetParam().name) << GetParam().code; }

// Runs of digits, letters, number pad digits and function keys are tested at their two ends, such
// as 65 "A" and 90 "Z". The unnamed codes sit just past those ends or in gaps: 58 follows "9", 91
// follows "Z", 124 follows "F12", and 108 lies between "Num +" and "Num -". Two codes may share a
// name, as 160 and 161 do, so a name cannot be turned back into a single code.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodeNameTest,
    ::testing::Values(KeyCase{48, "0"}, KeyCase{57, "9"}, KeyCase{65, "A"}, KeyCase{90, "Z"}, KeyCase{96, "Num 0"},
                      KeyCase{105, "Num 9"}, KeyCase{112, "F1"}, KeyCase{123, "F12"}, KeyCase{8, "Erase"},
                      KeyCase{9, "Tab"}, KeyCase{12, "Clear"}, KeyCase{13, "Return"}, KeyCase{19, "Pause"},
                      KeyCase{20, "Caps Lock"}, KeyCase{32, "Space"}, KeyCase{33, "Pg U"}, KeyCase{34, "Pg D"},
                      KeyCase{35, "End"}, KeyCase{36, "Home"},
                      // The arrow keys as arrows: left, up, right, down.
                      KeyCase{37, "\u2190"}, KeyCase{38, "\u2191"}, KeyCase{39, "\u2192"}, KeyCase{40, "\u2193"},
                      KeyCase{41, "Select"}, KeyCase{42, "Print"}, KeyCase{43, "Execute"},
                      KeyCase{44, "Screen"}, KeyCase{45, "Insert"}, KeyCase{46, "Delete"}, KeyCase{47, "Help"},
                      KeyCase{106, "Num *"}, KeyCase{107, "Num +"}, KeyCase{109, "Num -"}, KeyCase{110, "Num ."},
                      KeyCase{111, "Num /"}, KeyCase{144, "Num L."}, KeyCase{145, "Scroll Lock"},
                      KeyCase{160, "Shift"}, KeyCase{161, "Shift"}, KeyCase{162, "Ctrl"}, KeyCase{163, "Ctrl"},
                      KeyCase{164, "Alt"}, KeyCase{165, "Alt"}, KeyCase{186, ";"}, KeyCase{188, ","},
                      KeyCase{190, "."}, KeyCase{191, "/"}, KeyCase{192, "Tilde"}, KeyCase{219, "["},
                      KeyCase{221, "]"}, KeyCase{222, "Quote"}, KeyCase{226, "\\"},
                      // Codes without a name.
                      KeyCase{0, ""}, KeyCase{108, ""}, KeyCase{58, ""},
                      KeyCase{91, ""}, KeyCase{124, ""}, KeyCase{187, ""}, KeyCase{227, ""}, KeyCase{-1, ""}));

} // namespace
