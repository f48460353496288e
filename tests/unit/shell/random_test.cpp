/*
 * Checks a seeded generator whose two state words are shared by the free functions, so the fixture
 * seeds it again before each test. The exact-value tests pin the first advance from seed 4919, and
 * the loops check bounds and signs over many draws. An exact value holds for one position in the
 * sequence, so an extra draw before it would change the result.
 */
#include "shell/core/random.hpp"

#include <gtest/gtest.h>

namespace {

// The state before any seeding is the state seedRandom(4919) sets.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { seedRandom(4919); }
};

TEST_F(RandomTest, FirstDrawFromTheUnseededStateIsFour) {
    EXPECT_EQ(getRandomSeed(), 4919);
    EXPECT_EQ(randomInt(0, 9), 4);
    // getRandomSeed() reports the current first state, not the seed last passed in, so a single
    // draw changes it.
    EXPECT_EQ(getRandomSeed(), 181850511);
}

TEST_F(RandomTest, FirstAdvanceGivesTheKnownCombinedValue) {
    // The value equals (181850511 << 16) + 1188000 modulo 2^32. Clearing its top bit gives the
    // 1369514144 expected from randomPositiveBits().
    EXPECT_EQ(static_cast<unsigned>(randomBits()), 3516997792u);
    seedRandom(4919);
    EXPECT_EQ(randomPositiveBits(), 1369514144);
}

TEST_F(RandomTest, LongJoinsBothStatesAfterOneAdvance) {
    // s1 = 181850511 and s2 = 1188000 after the first advance.
    EXPECT_EQ(randomLong(), (std::int64_t(181850511) << 32) + 1188000);
}

TEST_F(RandomTest, UnitValuesUseTheMaskedValueOverTheDivisor) {
    const double n = double((3516997792u - 65537u) & 0x7FFFFFFFu);
    EXPECT_DOUBLE_EQ(randomUnitDouble(), n / 2147418111.0);
}

TEST_F(RandomTest, SeedZeroActsAsTheDefaultSeed) {
    seedRandom(0);
    EXPECT_EQ(getRandomSeed(), 4919);
    EXPECT_EQ(randomInt(0, 9), 4);
}

TEST_F(RandomTest, AnySeedResetsTheSecondState) {
    seedRandom(12345);
    int first = randomBits();
    // This extra draw moves the second state on. If seeding reset only the first state, the
    // repeated draw would not match.
    randomBits();
    seedRandom(12345);
    EXPECT_EQ(randomBits(), first);
}

TEST_F(RandomTest, EqualBoundsReturnTheBoundAndStillAdvance) {
    EXPECT_EQ(randomInt(5, 5), 5);
    EXPECT_EQ(getRandomSeed(), 181850511);
    seedRandom(4919);
    EXPECT_EQ(randomDouble(1.0, 1.0), 1.0);
    EXPECT_EQ(getRandomSeed(), 181850511);
    seedRandom(4919);
    EXPECT_EQ(randomFloat(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(getRandomSeed(), 181850511);
}

TEST_F(RandomTest, ReversedBoundsGiveTheSameDrawAsOrderedOnes) {
    for (int i = 0; i < 200; ++i) {
        seedRandom(1000 + i);
        int ordered = randomInt(0, 9);
        seedRandom(1000 + i);
        EXPECT_EQ(randomInt(9, 0), ordered);
        EXPECT_GE(ordered, 0);
        EXPECT_LE(ordered, 9);
    }
}

TEST_F(RandomTest, IntegerDrawsCoverBothEnds) {
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        int v = randomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawLow |= v == -2;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST_F(RandomTest, RealDrawsStartAtTheSmallerBound) {
    for (int i = 0; i < 1000; ++i) {
        double d = randomDouble(2.0, 1.0);
        ASSERT_GE(d, 1.0);
        // The slack is needed because a 31-bit value over 2147418111 can reach about 1.00003.
        ASSERT_LE(d, 2.0 + 1e-4);
        float f = randomFloat(-1.0f, 3.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 3.0f + 1e-3f);
    }
}

TEST_F(RandomTest, PositiveLongHasNoSignBit) {
    for (int i = 0; i < 100; ++i) EXPECT_GE(randomPositiveLong(), 0);
}

} // namespace
