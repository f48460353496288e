/*
 * Pins the value ranges of a layer's colour: red, green and blue 0 to 255, alpha 0 to 1, blend 1
 * to 6. Numbers go in through Set and attribute text through the inspector setters, and both
 * routes must end in the same ranges.
 */
#include "shell/tiles/layer_color.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LayerColor, StartsWhiteOpaqueAlphaBlended) {
    const LayerColor color;
    EXPECT_EQ(color.red, 255);
    EXPECT_EQ(color.green, 255);
    EXPECT_EQ(color.blue, 255);
    EXPECT_FLOAT_EQ(color.alpha, 1.0f);
    EXPECT_EQ(color.blend, 3);
    EXPECT_TRUE(color.isDefault());
    EXPECT_STREQ(LayerColor::kNodeName, "color");
}

TEST(LayerColor, SetClampsEveryComponent) {
    LayerColor color;
    color.Set(300, -5, 128, 1.5f, 0);
    EXPECT_EQ(color.red, 255);
    EXPECT_EQ(color.green, 0);
    EXPECT_EQ(color.blue, 128);
    EXPECT_FLOAT_EQ(color.alpha, 1.0f);
    EXPECT_EQ(color.blend, 1);
    // NaN compares false with both limits, so a plain pair of comparisons could let it through; it
    // has to become 0.
    color.Set(1, 2, 3, std::nanf(""), 9);
    EXPECT_FLOAT_EQ(color.alpha, 0.0f);
    EXPECT_EQ(color.blend, 6);
    color.Set(1, 2, 3, -0.5f, 4);
    EXPECT_FLOAT_EQ(color.alpha, 0.0f);
}

struct AttributeCase {
    const char* red;
    const char* green;
    const char* blue;
    const char* alpha;
    const char* blend;
    LayerColor expected;
};

TEST(LayerColor, AttributesReadAsTheFileStoresThem) {
    // The last row pins the number parsing: "red" gives 0, "$FF" is hexadecimal 255, "%11" is
    // binary 3, and "0.25x" is read up to the x.
    const AttributeCase cases[] = {
        {"10", "20", "30", "0.50", "4", {10, 20, 30, 0.5f, 4}},
        {"300", "-5", "128", "1.5", "9", {255, 0, 128, 1.0f, 6}},
        // Missing attributes read as 0: alpha 0, and a blend of 0 becomes 1.
        {"", "", "", "", "", {0, 0, 0, 0.0f, 1}},
        {"red", "$FF", "%11", "0.25x", "2", {0, 255, 3, 0.25f, 2}},
    };
    for (const auto& c : cases) {
        LayerColor color;
        color.setInspectorValor(c.red, c.green, c.blue, c.alpha, c.blend);
        EXPECT_EQ(color, c.expected) << c.red << ' ' << c.green << ' ' << c.blue << ' ' << c.alpha << ' '
                                     << c.blend;
    }
}

TEST(LayerColor, OneSetterChangesOneComponent) {
    LayerColor color;
    color.setInspectorAlpha("0.5");
    EXPECT_EQ(color, (LayerColor{255, 255, 255, 0.5f, 3}));
    EXPECT_FALSE(color.isDefault());
    EXPECT_EQ(color.alphaText(), "0.50");
    color.setInspectorBlend("9");
    EXPECT_EQ(color.blend, 6);
    color.setInspectorRed("300");
    EXPECT_EQ(color.red, 255);
}

TEST(LayerColor, AnyDifferenceFromTheDefaultCounts) {
    LayerColor color;
    // 0.9999 would be lost by a tolerance or by rounding to two decimals, so isDefault has to
    // compare exactly.
    color.alpha = 0.9999f;
    EXPECT_FALSE(color.isDefault());
    color = LayerColor{};
    color.blend = 4;
    EXPECT_FALSE(color.isDefault());
}

} // namespace
