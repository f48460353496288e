/*
 * Fixes how text becomes an int, a float, a double or a bool. Numbers skip leading blanks and use
 * the longest start that makes sense, and text without a number gives zero instead of an error.
 * Tables drive the integer and decimal rules; separate tests cover range limits and truth values.
 */
#include "platform/reflect/text_convert.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct IntCase {
    std::string text;
    int value;
};

class TextToInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToInt, FollowsTheIntegerTextRule) {
    EXPECT_EQ(platform::textToInt(GetParam().text), GetParam().value);
}

// The sign comes before the base mark, so "-$10" is -16; "%101" is binary 5. "4.9" stops at the
// point and gives 4. A mark or sign with no valid digit after it gives 0, and values too large for
// an int stop at its limits.
INSTANTIATE_TEST_SUITE_P(TextConvert, TextToInt,
                         ::testing::Values(IntCase{"4", 4}, IntCase{"-17", -17}, IntCase{"+8", 8},
                                           IntCase{"$1F", 31}, IntCase{"$ff", 255}, IntCase{"%101", 5},
                                           IntCase{"-$10", -16}, IntCase{" 42abc", 42}, IntCase{"\t\n 7", 7},
                                           IntCase{"4.9", 4}, IntCase{"abc", 0}, IntCase{"", 0},
                                           IntCase{"-", 0}, IntCase{"%2", 0}, IntCase{"$G", 0},
                                           IntCase{"--3", 0},
                                           IntCase{"99999999999999", std::numeric_limits<int>::max()},
                                           IntCase{"-99999999999999", std::numeric_limits<int>::min()}));

struct FloatCase {
    std::string text;
    double value;
};

class TextToFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(TextToFloat, TakesTheLongestDecimalPrefix) {
    EXPECT_EQ(platform::textToDouble(GetParam().text), GetParam().value);
    EXPECT_EQ(platform::textToFloat(GetParam().text), static_cast<float>(GetParam().value));
}

// "2.5e" keeps 2.5 because no exponent digits follow, "12,5" ends at the comma, and "0x10" yields
// just its leading 0.
INSTANTIATE_TEST_SUITE_P(TextConvert, TextToFloat,
                         ::testing::Values(FloatCase{"-.5", -0.5}, FloatCase{"1.25", 1.25},
                                           FloatCase{"  +3e2xyz", 300.0}, FloatCase{"2.5e", 2.5},
                                           FloatCase{"7.", 7.0}, FloatCase{"1e-2", 0.01},
                                           FloatCase{"12,5", 12.0}, FloatCase{"abc", 0.0},
                                           FloatCase{".", 0.0}, FloatCase{"inf", 0.0}, FloatCase{"nan", 0.0},
                                           FloatCase{"0x10", 0.0}, FloatCase{"", 0.0}));

TEST(TextConvert, NumbersBeyondTheRangeReadAsNoNumber) {
    // Beyond the float range, about 3.4e38, the result is 0, neither infinity nor the largest
    // float. This differs from textToInt, which stops at the limit.
    EXPECT_EQ(platform::textToFloat("1e60"), 0.0f);
    EXPECT_EQ(platform::textToFloat("-3.5e38"), 0.0f);
    EXPECT_EQ(platform::textToFloat("3.4e38"), 3.4e38f) << "the largest floats still read";
    EXPECT_EQ(platform::textToDouble("1e60"), 1e60) << "within the double range";
    EXPECT_EQ(platform::textToDouble("1e309"), 0.0);
    EXPECT_EQ(platform::textToDouble("-1e400"), 0.0);
    EXPECT_EQ(platform::textToFloat("1e-60"), 0.0f) << "underflow reads as zero";
}

TEST(TextConvert, BooleanTexts) {
    // The word "true" counts in any case and with blanks around it, and so does a number other
    // than zero, hence "-2". Other words, such as "yes", are false.
    const std::pair<std::string, bool> cases[] = {{"true", true}, {" TRUE ", true}, {"False", false},
                                                  {"1", true},    {"0", false},     {"-2", true},
                                                  {"", false},    {"yes", false},   {"$0", false}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(platform::textToBool(text), value) << text;
}

} // namespace
