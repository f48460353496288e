/*
 * Checks the text formatFloat gives for a float and a number of decimals. A table of value,
 * decimals and expected text feeds one parameterised test, and a separate test covers input with
 * no ordinary fixed form.
 */
#include "shell/core/format_float.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase {
    float value;
    int decimals;
    const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, WritesFixedDecimals) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatFloat(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FormatFloatTest,
    ::testing::Values(FormatCase{3.14159f, 2, "3.14"}, FormatCase{0.5f, 3, "0.500"}, FormatCase{2.5f, 0, "3"},
                      FormatCase{-0.04f, 2, "-0.04"}, FormatCase{-1.25f, 1, "-1.2"}, FormatCase{0.004f, 2, "0.00"},
                      FormatCase{0.125f, 2, "0.13"}, FormatCase{12.0f, 0, "12"}, FormatCase{-0.25f, 1, "-0.2"},
                      FormatCase{1.5f, 3, "1.500"}, FormatCase{0.05f, 1, "0.1"}, FormatCase{-0.25f, 3, "-0.250"},
                      FormatCase{0.5f, 2, "0.50"}, FormatCase{1.0f, 2, "1.00"}, FormatCase{-0.001f, 2, "0.00"},
                      FormatCase{-7.0f, 0, "-7"}, FormatCase{1234.5678f, 1, "1234.6"}, FormatCase{0.0f, 0, "0"},
                      FormatCase{-3.5f, 0, "-3"}, FormatCase{99.999f, 2, "100.00"}));

// NaN and infinity become zero but keep the requested decimals; a negative count turns even 5 into
// "0".
TEST(FormatFloat, NonFiniteValuesAndNegativeDecimalsGiveZero) {
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::quiet_NaN(), 2), "0.00");
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::infinity(), 1), "0.0");
    EXPECT_EQ(formatFloat(5.0f, -1), "0");
}

} // namespace
