// Synced flips a refresh apart where the driver does not wait for the vertical blank, and
// never a wait where it does or where the flip does not ask for it.
#include "platform/gfx/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A game loop on a fake clock: each frame takes `work` seconds to draw, then the swap takes
// `swap` seconds (a driver that waits for the vertical blank takes the rest of the period).
struct Loop {
    double clock = 100.0;
    double waited = 0.0;
    int waits = 0;
    std::vector<double> flips; ///< when each flip returned
    platform::FramePacer pacer{[this] { return clock; }, [this](double s) {
                                   ++waits;
                                   waited += s;
                                   clock += s;
                               }};

    void frame(double work, double swap, bool synced) {
        clock += work + swap;
        pacer.afterSwap(synced);
        flips.push_back(clock);
    }
    double meanPeriod(std::size_t from) const {
        return (flips.back() - flips[from]) / static_cast<double>(flips.size() - 1 - from);
    }
};

constexpr double kPeriod = 1.0 / 60.0;

struct Case {
    const char* name;
    double work, swap;
    bool synced;
    bool paced;        ///< the pacer is expected to wait
    double meanPeriod; ///< of the flips after the first second
};

class FramePacerTable : public ::testing::TestWithParam<Case> {};

TEST_P(FramePacerTable, FlipsComeAtTheExpectedRate) {
    const Case& c = GetParam();
    Loop loop;
    loop.pacer.setRefreshRate(60);
    for (int i = 0; i < 300; ++i)
        loop.frame(c.work, c.swap, c.synced);
    EXPECT_EQ(loop.pacer.pacing(), c.paced);
    EXPECT_EQ(loop.waits > 0, c.paced);
    EXPECT_NEAR(loop.meanPeriod(60), c.meanPeriod, c.meanPeriod * 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, FramePacerTable,
    ::testing::Values(
        // The driver waits: each swap ends a period after the previous one.
        Case{"DriverThatWaits", 0.004, kPeriod - 0.004, true, false, kPeriod},
        // The driver returns at once: the pacer keeps the period.
        Case{"DriverThatDoesNotWait", 0.003, 0.0005, true, true, kPeriod},
        // The same driver, flips without sync: as fast as they come.
        Case{"UnsyncedFlips", 0.003, 0.0005, false, false, 0.0035},
        // Frames slower than half a period are never taken for a driver that does not wait.
        Case{"SlowFramesOnADriverThatDoesNotWait", 0.012, 0.0, true, false, 0.012},
        // Frames slower than the period: nothing to wait out.
        Case{"FramesLongerThanAPeriod", 0.025, 0.0, true, false, 0.025}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(FramePacer, ALateFrameStartsANewPeriodInsteadOfHurryingTheNextOnes) {
    Loop loop;
    loop.pacer.setRefreshRate(60);
    for (int i = 0; i < 20; ++i)
        loop.frame(0.002, 0.0, true);
    ASSERT_TRUE(loop.pacer.pacing());
    loop.frame(0.1, 0.0, true); // a stall (a level loads)
    const std::size_t afterStall = loop.flips.size() - 1;
    for (int i = 0; i < 10; ++i)
        loop.frame(0.002, 0.0, true);
    for (std::size_t i = afterStall + 1; i < loop.flips.size(); ++i)
        EXPECT_NEAR(loop.flips[i] - loop.flips[i - 1], kPeriod, 1e-9) << "flip " << i;
}

TEST(FramePacer, UnsyncedFlipsBetweenSyncedOnesAreNotCountedAsFast) {
    Loop loop;
    loop.pacer.setRefreshRate(60);
    // Loading-screen flips (unsynced, fast) between each pair of synced frames of a driver that
    // waits: the synced ones alone decide.
    for (int i = 0; i < 50; ++i) {
        loop.frame(0.001, 0.0, false);
        loop.frame(0.001, 0.0, false);
        loop.frame(0.004, kPeriod - 0.004, true);
    }
    EXPECT_FALSE(loop.pacer.pacing());
    EXPECT_EQ(loop.waits, 0);
}

TEST(FramePacer, TheRefreshRateSetsThePeriod) {
    struct RateCase {
        int hz;
        double period;
    };
    for (const RateCase& c : {RateCase{60, 1.0 / 60}, RateCase{144, 1.0 / 144}, RateCase{0, 1.0 / 60},
                              RateCase{-5, 1.0 / 60}}) {
        Loop loop;
        loop.pacer.setRefreshRate(c.hz);
        EXPECT_DOUBLE_EQ(loop.pacer.period(), c.period) << c.hz << " Hz";
        for (int i = 0; i < 200; ++i)
            loop.frame(0.0005, 0.0, true);
        EXPECT_NEAR(loop.meanPeriod(100), c.period, c.period * 0.01) << c.hz << " Hz";
    }
}

} // namespace
