#include "platform/input/key_codes.hpp"

#include <SDL2/SDL_keyboard.h>

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace {

struct ScancodeCase {
    SDL_Scancode scancode;
    int code;
};

void PrintTo(const ScancodeCase& c, std::ostream* os) {
    *os << SDL_GetScancodeName(c.scancode) << " -> " << c.code;
}

class KeyCodeTable : public testing::TestWithParam<ScancodeCase> {};

TEST_P(KeyCodeTable, MapsScancodeToVirtualCode) {
    EXPECT_EQ(platform::keyCodeFromScancode(GetParam().scancode), GetParam().code)
        << SDL_GetScancodeName(GetParam().scancode);
}

INSTANTIATE_TEST_SUITE_P(
    NamedKeys, KeyCodeTable,
    testing::Values(ScancodeCase{SDL_SCANCODE_LEFT, 37}, ScancodeCase{SDL_SCANCODE_UP, 38},
                    ScancodeCase{SDL_SCANCODE_RIGHT, 39}, ScancodeCase{SDL_SCANCODE_DOWN, 40},
                    ScancodeCase{SDL_SCANCODE_APOSTROPHE, 222}, ScancodeCase{SDL_SCANCODE_KP_PLUS, 107},
                    ScancodeCase{SDL_SCANCODE_KP_MINUS, 109}, ScancodeCase{SDL_SCANCODE_KP_MULTIPLY, 106},
                    ScancodeCase{SDL_SCANCODE_KP_DIVIDE, 111}, ScancodeCase{SDL_SCANCODE_KP_PERIOD, 110},
                    ScancodeCase{SDL_SCANCODE_HOME, 36}, ScancodeCase{SDL_SCANCODE_END, 35},
                    ScancodeCase{SDL_SCANCODE_PAGEUP, 33}, ScancodeCase{SDL_SCANCODE_PAGEDOWN, 34},
                    ScancodeCase{SDL_SCANCODE_ESCAPE, 27}, ScancodeCase{SDL_SCANCODE_PAUSE, 19},
                    ScancodeCase{SDL_SCANCODE_BACKSPACE, 8}, ScancodeCase{SDL_SCANCODE_TAB, 9},
                    ScancodeCase{SDL_SCANCODE_RETURN, 13}, ScancodeCase{SDL_SCANCODE_KP_ENTER, 13},
                    ScancodeCase{SDL_SCANCODE_SPACE, 32}, ScancodeCase{SDL_SCANCODE_INSERT, 45},
                    ScancodeCase{SDL_SCANCODE_DELETE, 46}, ScancodeCase{SDL_SCANCODE_CAPSLOCK, 20},
                    ScancodeCase{SDL_SCANCODE_NUMLOCKCLEAR, 144}, ScancodeCase{SDL_SCANCODE_SCROLLLOCK, 145},
                    ScancodeCase{SDL_SCANCODE_LSHIFT, 160}, ScancodeCase{SDL_SCANCODE_RSHIFT, 161},
                    ScancodeCase{SDL_SCANCODE_LCTRL, 162}, ScancodeCase{SDL_SCANCODE_RCTRL, 163},
                    ScancodeCase{SDL_SCANCODE_LALT, 164}, ScancodeCase{SDL_SCANCODE_RALT, 165},
                    ScancodeCase{SDL_SCANCODE_SEMICOLON, 186}, ScancodeCase{SDL_SCANCODE_COMMA, 188},
                    ScancodeCase{SDL_SCANCODE_PERIOD, 190}, ScancodeCase{SDL_SCANCODE_SLASH, 191},
                    ScancodeCase{SDL_SCANCODE_GRAVE, 192}, ScancodeCase{SDL_SCANCODE_LEFTBRACKET, 219},
                    ScancodeCase{SDL_SCANCODE_RIGHTBRACKET, 221},
                    ScancodeCase{SDL_SCANCODE_NONUSBACKSLASH, 226}, ScancodeCase{SDL_SCANCODE_EXECUTE, 43},
                    ScancodeCase{SDL_SCANCODE_UNKNOWN, 0}, ScancodeCase{SDL_SCANCODE_MUTE, 0},
                    ScancodeCase{SDL_SCANCODE_AUDIOPLAY, 0}));

// Ranges: each run of scancodes lands on consecutive codes.
struct RangeCase {
    const char* name;
    SDL_Scancode first;
    int count;
    int firstCode;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyCodeRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(KeyCodeRanges, MapsEachKeyOfTheRun) {
    const RangeCase& r = GetParam();
    for (int i = 0; i < r.count; ++i)
        EXPECT_EQ(platform::keyCodeFromScancode(r.first + i), r.firstCode + i) << r.name << " +" << i;
}

INSTANTIATE_TEST_SUITE_P(Runs, KeyCodeRanges,
                         testing::Values(RangeCase{"letters", SDL_SCANCODE_A, 26, 65},
                                         RangeCase{"F1-F12", SDL_SCANCODE_F1, 12, 112},
                                         RangeCase{"F13-F24", SDL_SCANCODE_F13, 12, 124},
                                         RangeCase{"digits 1-9", SDL_SCANCODE_1, 9, 49},
                                         RangeCase{"keypad 1-9", SDL_SCANCODE_KP_1, 9, 97}));

TEST(KeyCodes, ZeroKeysFollowTheNines) {
    EXPECT_EQ(platform::keyCodeFromScancode(SDL_SCANCODE_0), 48);
    EXPECT_EQ(platform::keyCodeFromScancode(SDL_SCANCODE_KP_0), 96);
}

TEST(KeyCodes, ScancodesOutsideTheTableMapToNothing) {
    for (int scancode : {-1, int{SDL_NUM_SCANCODES}, SDL_NUM_SCANCODES + 100, 100000})
        EXPECT_EQ(platform::keyCodeFromScancode(scancode), 0) << scancode;
}

TEST(KeyCodes, EveryMappedCodeIsAValidVirtualCode) {
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int code = platform::keyCodeFromScancode(scancode);
        EXPECT_GE(code, 0);
        EXPECT_LT(code, platform::keyCodeCount);
    }
}

TEST(KeyCodes, DistinctKeysGetDistinctCodesExceptKnownTwins) {
    // Both Enter keys are 13 and both backslash positions 220; every other key is its own.
    std::multiset<int> codes;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        if (int code = platform::keyCodeFromScancode(scancode)) codes.insert(code);
    for (int code : codes) {
        const auto n = codes.count(code);
        if (code == 13) {
            EXPECT_EQ(n, 3u); // main Enter, the second return key and keypad Enter
        } else if (code == 220) {
            EXPECT_EQ(n, 2u);
        } else {
            EXPECT_EQ(n, 1u) << code;
        }
    }
}

TEST(KeyCodes, GenericModifierOfEachSide) {
    struct Case {
        int code;
        int generic;
    };
    for (Case c : {Case{160, 16}, Case{161, 16}, Case{162, 17}, Case{163, 17}, Case{164, 18}, Case{165, 18},
                   Case{16, 0}, Case{65, 0}, Case{0, 0}, Case{222, 0}})
        EXPECT_EQ(platform::genericModifierCode(c.code), c.generic) << c.code;
}

} // namespace
