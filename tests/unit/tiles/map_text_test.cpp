/*
 * Pins down the number rules that map files rely on, as tables of input and expected output. One
 * direction turns floats into text with fixed decimals; the other reads integers and decimals from
 * loose text, where bad input yields a number and not an error. The last test covers the cut from
 * double to int.
 */
#include "platform/reflect/text_convert.hpp"
#include "shell/core/format_float.hpp"
#include "shell/tiles/map_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FormatCase {
    float value;
    int decimals;
    const char* text;
};

// Halves go towards positive infinity, not away from zero: 2.5 gives 3 and 0.125 gives 0.13, but
// -1.25 gives -1.2.
TEST(MapText, FormatFloatRoundsHalvesUpWithFixedDecimals) {
    const FormatCase cases[] = {
        {3.14159f, 2, "3.14"}, {0.5f, 3, "0.500"},  {2.5f, 0, "3"},       {-0.04f, 2, "-0.04"},
        {-1.25f, 1, "-1.2"},   {0.004f, 2, "0.00"}, {0.125f, 2, "0.13"},  {12.0f, 0, "12"},
        {-0.25f, 1, "-0.2"},   {1.0f, 3, "1.000"},  {-2.0f, 3, "-2.000"}, {0.333333f, 3, "0.333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::quiet_NaN(), 2), "0.00");
}

struct IntCase {
    const char* text;
    int value;
};

// Blanks come first, then a sign, then an optional base mark, so -$10 is -16. Reading stops at the
// first unfit character: %2 has no binary digit and gives 0. Values too large stop at the int
// limits.
TEST(MapText, IntegerTextRule) {
    const IntCase cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+3", 3},
        {"\t\n9", 9},
        {"12px", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"$1F", 31},
        {"$ff", 255},
        {"%101", 5},
        {"-$10", -16},
        {"%2", 0},
        {"3.9", 3},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::textToInt(c.text), c.value) << '"' << c.text << '"';
}

struct FloatCase {
    const char* text;
    double value;
};

TEST(MapText, FloatTextRuleTakesTheLongestDecimalPrefix) {
    const FloatCase cases[] = {
        {"0.500", 0.5}, {"-1.25", -1.25}, {" 2", 2.0},   {"1e2", 100.0}, {"1e", 1.0},
        {"3.5x", 3.5},  {".5", 0.5},      {"fast", 0.0}, {"", 0.0},      {"nan", 0.0},
        {"inf", 0.0},   {"+4.", 4.0},     {"-.", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(platform::textToDouble(c.text), c.value) << '"' << c.text << '"';
    // Unlike integers, which stop at their limit, an oversized decimal falls back to 0.
    EXPECT_EQ(platform::textToDouble("1e999"), 0.0) << "beyond the range reads as no number";
}

TEST(MapText, TruncationStaysInRange) {
    EXPECT_EQ(map_text::truncateToInt(-3.9), -3);
    EXPECT_EQ(map_text::truncateToInt(3.9), 3);
    // Converting an out-of-range double to int is undefined in C++, so the limits must be applied
    // before the cast.
    EXPECT_EQ(map_text::truncateToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(map_text::truncateToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(map_text::truncateToInt(std::nan("")), 0);
}

} // namespace
