/*
 * Checks that millisecs() reads the installed time source, a ManualClock while it lives or a plain
 * function until it is removed, and otherwise the platform timer.
 */
#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Clock, ManualClockIsReadWhileItLivesAndThePlatformTimerAfterwards) {
    {
        platform::ManualClock clock(-50);
        EXPECT_EQ(platform::millisecs(), -50);
        clock.advance(70);
        // The clock moves on from its negative start: -50 + 70 = 20.
        EXPECT_EQ(platform::millisecs(), 20);
        clock.set(123456);
        EXPECT_EQ(platform::millisecs(), 123456);
    }
    int a = platform::millisecs();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int b = platform::millisecs();
    EXPECT_GE(a, 0);
    EXPECT_GE(b - a, 15) << "the platform timer runs in milliseconds";
    EXPECT_LT(b - a, 5000);
}

TEST(Clock, AnyTimeSourceCanBeInstalledAndRemoved) {
    int reads = 0;
    platform::setTimeSource([&reads] { return 1000 + reads++; });
    EXPECT_EQ(platform::millisecs(), 1000);
    EXPECT_EQ(platform::millisecs(), 1001);
    platform::setTimeSource({});
    // The two reads gave 1000 and 1001; removing the source does not call it again.
    EXPECT_EQ(reads, 2);
    platform::millisecs();
    EXPECT_EQ(reads, 2);
}

} // namespace
