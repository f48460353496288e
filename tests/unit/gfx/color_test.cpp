/*
 * Checks the colour record's two roles: holding a clamped colour, and saving and restoring the
 * drawing state. Platform setters and the record's apply functions end up as entries in the
 * fixture's fake, where tests read the names, arguments and order of the calls. The list keeps
 * growing, so it is cleared just before the call under test. Values set on a record are clamped,
 * whereas backup and the type-level setters carry them through unchanged.
 */
#include "drawing_fixture.hpp"

#include "shell/draw/color.hpp"

#include <cmath>
#include <functional>
#include <limits>

namespace gfxtest {
namespace {

TEST(Color, NewRecordIsOpaqueWhiteWithAlphaBlending) {
    TColor c;
    EXPECT_EQ(c.red, 255);
    EXPECT_EQ(c.green, 255);
    EXPECT_EQ(c.blue, 255);
    EXPECT_EQ(c.alpha, 1.0f);
    EXPECT_EQ(c.blend, 3);
}

// Inputs come first, then the values the record should hold afterwards.
struct SetCase {
    int red, green, blue;
    float alpha;
    int blend;
    int wantRed, wantGreen, wantBlue;
    float wantAlpha;
    int wantBlend;
};

TEST(Color, SetClampsEveryValue) {
    // NaN compares false with every number, so a clamp made of plain comparisons could let it
    // through; the table expects it to become 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are held to 0 to 255, alpha to 0 to 1 and blend to 1 to 6. In the first row 300
    // becomes 255, -5 becomes 0, 1.5 becomes 1 and blend 0 becomes 1; in the second, blend 9
    // becomes 6.
    const SetCase cases[] = {
        {300, -5, 128, 1.5f, 0, 255, 0, 128, 1.0f, 1},
        {0, 255, 256, 0.5f, 9, 0, 255, 255, 0.5f, 6},
        {1, 2, 3, nan, 6, 1, 2, 3, 0.0f, 6},
        {1, 2, 3, -0.25f, -7, 1, 2, 3, 0.0f, 1},
        {-1000, 1000, 254, 0.0f, 1, 0, 255, 254, 0.0f, 1},
        {10, 20, 30, 1.0f, 5, 10, 20, 30, 1.0f, 5},
        {10, 20, 30, std::numeric_limits<float>::infinity(), 3, 10, 20, 30, 1.0f, 3},
    };
    for (const auto& c : cases) {
        TColor color;
        TColor& returned = color.Set(c.red, c.green, c.blue, c.alpha, c.blend);
        // Set must return the record itself, not a copy, so that calls can be chained.
        EXPECT_EQ(&returned, &color);
        EXPECT_EQ(color.red, c.wantRed);
        EXPECT_EQ(color.green, c.wantGreen);
        EXPECT_EQ(color.blue, c.wantBlue);
        EXPECT_EQ(color.alpha, c.wantAlpha) << "alpha " << c.alpha;
        EXPECT_EQ(color.blend, c.wantBlend) << "blend " << c.blend;

        // Create has to clamp as Set does, so its result is compared with the record already
        // checked.
        TColor created = TColor::Create(c.red, c.green, c.blue, c.alpha, c.blend);
        EXPECT_EQ(created.red, color.red);
        EXPECT_EQ(created.alpha, color.alpha);
        EXPECT_EQ(created.blend, color.blend);
    }
}

using ColorState = DrawingTest;

TEST_F(ColorState, BackupAndApplyBackupRestoreTheDrawingState) {
    platform::setColor(12, 34, 56);
    platform::setAlpha(0.75f);
    platform::setBlend(4);
    TColor saved;
    EXPECT_EQ(&saved.backup(), &saved);
    EXPECT_EQ(saved.red, 12);
    EXPECT_EQ(saved.green, 34);
    EXPECT_EQ(saved.blue, 56);
    EXPECT_EQ(saved.alpha, 0.75f);
    EXPECT_EQ(saved.blend, 4);

    // Moves the state away from the saved values; otherwise the final checks would pass even if
    // applyBackup did nothing.
    TColor::applyBARGB(2, 0.1f, 1, 1, 1);
    fake.calls.clear();
    EXPECT_EQ(&saved.applyBackup(), &saved);
    EXPECT_EQ(fake.names(), (std::vector<std::string>{"SetColor", "SetAlpha", "SetBlend"}));
    EXPECT_EQ(fake.calls[0].args, (std::vector<float>{12, 34, 56}));
    EXPECT_EQ(fake.calls[1].args, (std::vector<float>{0.75f}));
    EXPECT_EQ(fake.calls[2].args, (std::vector<float>{4}));
    int r = 0, g = 0, b = 0;
    platform::getColor(r, g, b);
    // The sum, 102, is a brief check, as the separate channels were compared in the recorded
    // arguments above.
    EXPECT_EQ(r + g + b, 12 + 34 + 56);
    EXPECT_EQ(platform::getAlpha(), 0.75f);
    EXPECT_EQ(platform::getBlend(), 4);
}

// Blend 8 and red 300 lie outside what Set accepts. Clamping them in backup would restore a
// different state from the one saved.
TEST_F(ColorState, BackupKeepsCodesARecordCannotBeSetTo) {
    platform::setBlend(8);
    platform::setColor(300, 0, 0);
    TColor saved;
    saved.backup();
    EXPECT_EQ(saved.blend, 8);
    EXPECT_EQ(saved.red, 300);
}

// A setter wrapped in a callable, with the calls it should cause in order.
struct SetterCase {
    const char* name;
    std::function<int()> apply;
    std::vector<Call> expected;
};

TEST_F(ColorState, TypeLevelSettersPassValuesUnclampedInTheirOrder) {
    // The letters in each name give the parameter order, not the call order. applyBARGB takes
    // blend first, yet the recorded order is colour, alpha, blend, and setters that omit a part
    // make no call for it.
    const SetterCase cases[] = {
        {"BARGB", [] { return TColor::applyBARGB(9, 1.5f, 300, -2, 7); },
         {{"SetColor", {300, -2, 7}}, {"SetAlpha", {1.5f}}, {"SetBlend", {9}}}},
        {"RGB", [] { return TColor::applyRGB(300, 0, 0); }, {{"SetColor", {300, 0, 0}}}},
        {"BRGB", [] { return TColor::applyBRGB(0, 1, 2, 3); }, {{"SetColor", {1, 2, 3}}, {"SetBlend", {0}}}},
        {"ARGB", [] { return TColor::applyARGB(-0.5f, 4, 5, 6); }, {{"SetColor", {4, 5, 6}}, {"SetAlpha", {-0.5f}}}},
        {"AB", [] { return TColor::applyAB(7, 0.25f); }, {{"SetAlpha", {0.25f}}, {"SetBlend", {7}}}},
    };
    for (const auto& c : cases) {
        fake.calls.clear();
        EXPECT_EQ(c.apply(), 0) << c.name;
        // Stops on a different count, since the loop indexes both lists up to the expected size.
        ASSERT_EQ(fake.calls.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(fake.calls[i].name, c.expected[i].name) << c.name;
            EXPECT_EQ(fake.calls[i].args, c.expected[i].args) << c.name;
        }
    }
}

} // namespace
} // namespace gfxtest
