/*
 * Checks that textToInt() and textToDouble() read the longest number at the start of a text,
 * ignore what follows, and give zero when there is none.
 */
#include "shell/core/text_number.hpp"

#include <gtest/gtest.h>

namespace {

struct IntCase {
    const char* text;
    int expected;
};

class TextToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(textToInt(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// After an optional sign, $ starts a hexadecimal number and % a binary one: "$1A" is 1 * 16 + 10 =
// 26, and "%102" stops at the 2 and gives binary 10, which is 2.
INSTANTIATE_TEST_SUITE_P(Rules, TextToIntTest,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"  -17", -17}, IntCase{"+8", 8},
                                           IntCase{"\t\n12", 12}, IntCase{"12abc", 12}, IntCase{"abc", 0},
                                           IntCase{"", 0}, IntCase{"-", 0}, IntCase{"$ff", 255},
                                           IntCase{"$1A", 26}, IntCase{"%101", 5}, IntCase{"-$10", -16},
                                           IntCase{"%102", 2}, IntCase{"3.9", 3}, IntCase{"1 2", 1}));

TEST(TextToDouble, ReadsTheLongestDecimalPrefix) {
    EXPECT_DOUBLE_EQ(textToDouble("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(textToDouble(" -2.25e1x"), -22.5);
    EXPECT_DOUBLE_EQ(textToDouble("+1"), 1.0);
    EXPECT_DOUBLE_EQ(textToDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(textToDouble(""), 0.0);
    // The comma ends the number, leaving just the 0.
    EXPECT_DOUBLE_EQ(textToDouble("0,5"), 0.0);
}

} // namespace
