// The clock texts of the HUD timer and of the win box, read as the player reads them.

#include "menus/hud_texts.hpp"

#include <gtest/gtest.h>

namespace {

struct ClockCase {
    float ms;
    const char* timer;
    const char* winBox;
};

TEST(ClockTexts, MinutesSecondsAndTheirFractionEachPaddedAndNothingCut) {
    const ClockCase cases[] = {
        {65432.0f, "01 : 05 : 43", "01 : 05 : 432"},
        {0.0f, "00 : 00 : 00", "00 : 00 : 000"},
        {5.0f, "00 : 00 : 00", "00 : 00 : 005"},
        {50.0f, "00 : 00 : 05", "00 : 00 : 050"},
        {3210.0f, "00 : 03 : 21", "00 : 03 : 210"},
        {59999.0f, "00 : 59 : 99", "00 : 59 : 999"},
        {60000.0f, "01 : 00 : 00", "01 : 00 : 000"},
        {3599999.0f, "59 : 59 : 99", "59 : 59 : 999"},
        {6000000.0f, "100 : 00 : 00", "100 : 00 : 000"},
        {-20.0f, "00 : 00 : 00", "00 : 00 : 000"},
    };
    for (const ClockCase& c : cases) {
        EXPECT_EQ(timerText(c.ms), c.timer) << c.ms;
        EXPECT_EQ(clockText(c.ms, false), c.winBox) << c.ms;
        // A time that ran out shows no milliseconds.
        EXPECT_EQ(clockText(c.ms, true), std::string(c.winBox).substr(0, std::string(c.winBox).size() - 3) + "000");
    }
}

} // namespace
