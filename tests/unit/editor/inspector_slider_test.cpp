// The property inspector's slider: for each wrapper kind and row, where a value puts the slider
// and which value the slider's position gives back (value -> slider -> value), over the whole
// range of the row, asymmetric ranges included; empty ranges and rows of no numeric kind leave
// the slider disabled.
#include "editor/level_editor.hpp"

#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/float_property.hpp"
#include "entities/properties/int_property.hpp"
#include "entities/properties/pos_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/string_property.hpp"
#include "entities/properties/two_pos_property.hpp"
#include "entities/properties/vec2_property.hpp"
#include "platform/audio/audio.hpp"
#include "platform/reflect/text_convert.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One wrapper for each kind of row, with ranges picked so that a forgotten minimum shows: `offset`
// starts at 2 and `size` at 8, so dividing the bare value by the range gives a wrong position. The
// expected numbers in the tests are worked out from these limits and must change with them.
struct Wrappers {
    T_Int life{nullptr, 100, -1, 1000, "life", "Life"};
    T_Int direction{nullptr, 0, -1, 1, "direction", "[D] Direction"};
    T_Int count{nullptr, 3, 0, 10, "count", "Count"};
    T_Int offset{nullptr, 4, 2, 12, "offset", "Offset"};
    // Minimum equals maximum here and in `flat`, which leaves a range of zero that cannot be
    // divided by.
    T_Int fixed{nullptr, 0, 0, 0, "fixed", "Fixed"};
    T_Float scaling{nullptr, 1.0f, 0.0f, 40.0f, "scaling", "Scaling"};
    T_Float angle{nullptr, 0.0f, -720.0f, 720.0f, "angle", "Angle"};
    T_Float damping{nullptr, -1.0f, -1.0f, 3.0f, "damping", "Damping"};
    T_Float flat{nullptr, 2.0f, 2.0f, 2.0f, "flat", "Flat"};
    T_Pos pos{nullptr, b2Vec2(0, 0), b2Vec2(0, 0), b2Vec2(1200, 600), "X", "Y"};
    T_Size size{nullptr, b2Vec2(32, 32), b2Vec2(8, 8), b2Vec2(808, 408), "W", "H"};
    T_b2vec2 force{nullptr, b2Vec2(0, 0), b2Vec2(-5, -5), b2Vec2(5, 5), "force", "Fx", "Fy"};
    T_b2vec2 offsetVec{nullptr, b2Vec2(0, 0), b2Vec2(0, -10), b2Vec2(10, 30), "shift", "Sx", "Sy"};
    T_2Pos ends{nullptr,      b2Vec2(0, 0),      b2Vec2(100, 0),
                b2Vec2(0, 0), b2Vec2(1200, 600), T_2Pos::Texts{"XS", "XE", "YS", "YE", "", "", "", ""}};
    T_Color tint{nullptr, 255, 255, 255, 1.0f, 3, "tint", {"R", "G", "B", "A", "Bl"}};
    T_String label{nullptr, "", "label", "Label"};
    // Empty until SetUp fills it, so the tests must not reach for it earlier.
    std::unique_ptr<T_Audio> sound;
};

class InspectorSlider : public ::testing::Test {
  protected:
    // Runs once before the first test, so the driver is already chosen when SetUp builds a
    // T_Audio.
    static void SetUpTestSuite() { platform::setAudioDriver("null"); }
    void SetUp() override {
        w.sound = std::make_unique<T_Audio>(nullptr, "Blank", 0.5f, 0, 1.0f, 1.0f, "sound", "Snd", "Vol",
                                            "Mus", "MinR", "MaxR");
    }
    Wrappers w;
};

// One row of the table: `value` goes in, and the other numbers are what must come out. `position`
// and `clickStep` are fractions of the slider's length, not units of the value. `wrapper` points
// into the fixture and owns nothing.
struct Case {
    const TOI* wrapper;
    std::string title;
    float value;
    float position;
    float clickStep;
    std::string text; // the value given back by the slider at that position
};

// The range comes from the wrapper and the title, while the value is the one passed in, not the
// one the wrapper stores. The position is (value - minimum) / (maximum - minimum): `life` at 100
// in -1 to 1000 gives 101 / 1001, and `Sy` at 10 in -10 to 30 gives 20 / 40 = 0.5.
TEST_F(InspectorSlider, EachRowKindMapsItsRangeOntoTheSliderAndBack) {
    // Read back from the wrapper because a title can differ from the text given to the
    // constructor: the colour's blend row is built with `Bl` but answers to `[B] Bl`.
    const std::string& vol = w.sound->inspectorTitleVolume;
    const std::string& mus = w.sound->inspectorTitleMusic;
    const std::string& minRate = w.sound->inspectorMinRate;
    const std::string& maxRate = w.sound->inspectorMaxRate;
    // A click is one unit divided by the range in most rows, such as 1 / 1440 for `angle`. The
    // finer rows are `scaling` with 0.05 / 40, volume and alpha with 0.05 of a range of 1, and the
    // two rates with 0.005 of the slider, which is 0.025 on their range of 5.
    const std::vector<Case> cases{
        {&w.life, "Life", 100.0f, 101.0f / 1001.0f, 1.0f / 1001.0f, "100"},
        {&w.life, "Life", -1.0f, 0.0f, 1.0f / 1001.0f, "-1"},
        {&w.direction, "[D] Direction", -1.0f, 0.0f, 0.5f, "-1"},
        {&w.direction, "[D] Direction", 0.0f, 0.5f, 0.5f, "0"},
        {&w.direction, "[D] Direction", 1.0f, 1.0f, 0.5f, "1"},
        {&w.count, "Count", 3.0f, 0.3f, 0.1f, "3"},
        {&w.offset, "Offset", 7.0f, 0.5f, 0.1f, "7"},
        {&w.scaling, "Scaling", 1.0f, 1.0f / 40.0f, 0.05f / 40.0f, "1.000"},
        {&w.angle, "Angle", 90.0f, 810.0f / 1440.0f, 1.0f / 1440.0f, "90.000"},
        {&w.angle, "Angle", -720.0f, 0.0f, 1.0f / 1440.0f, "-720.000"},
        {&w.damping, "Damping", 1.0f, 0.5f, 0.25f, "1.000"},
        {&w.pos, "X", 300.0f, 0.25f, 1.0f / 1200.0f, "300.000"},
        {&w.pos, "Y", 300.0f, 0.5f, 1.0f / 600.0f, "300.000"},
        {&w.size, "W", 408.0f, 0.5f, 1.0f / 800.0f, "408.000"},
        {&w.size, "H", 208.0f, 0.5f, 1.0f / 400.0f, "208.000"},
        {&w.force, "Fx", 2.5f, 0.75f, 0.1f, "2.500"},
        {&w.force, "Fy", -5.0f, 0.0f, 0.1f, "-5.000"},
        {&w.offsetVec, "Sx", 5.0f, 0.5f, 0.1f, "5.000"},
        {&w.offsetVec, "Sy", 10.0f, 0.5f, 1.0f / 40.0f, "10.000"},
        {&w.ends, "XS", 600.0f, 0.5f, 1.0f / 1200.0f, "600.000"},
        {&w.ends, "XE", 900.0f, 0.75f, 1.0f / 1200.0f, "900.000"},
        {&w.ends, "YS", 150.0f, 0.25f, 1.0f / 600.0f, "150.000"},
        {&w.ends, "YE", 600.0f, 1.0f, 1.0f / 600.0f, "600.000"},
        {w.sound.get(), vol, 0.75f, 0.75f, 0.05f, "0.750"},
        {w.sound.get(), mus, 2.0f, 1.0f, 0.5f, "2"},
        {w.sound.get(), mus, 1.0f, 0.5f, 0.5f, "1"},
        {w.sound.get(), minRate, 1.0f, 0.2f, 0.005f, "1.000"},
        {w.sound.get(), maxRate, 2.5f, 0.5f, 0.005f, "2.500"},
        {&w.tint, "R", 51.0f, 0.2f, 1.0f / 255.0f, "51"},
        {&w.tint, "G", 255.0f, 1.0f, 1.0f / 255.0f, "255"},
        {&w.tint, "A", 0.5f, 0.5f, 0.05f, "0.50"},
        {&w.tint, "[B] Bl", 3.0f, 0.5f, 1.0f / 6.0f, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.value));
        const InspectorSliderPlace place = TLevelEditor::inspectorSliderPlace(c.wrapper, c.title, c.value);
        EXPECT_TRUE(place.enabled);
        EXPECT_NEAR(place.position, c.position, 1e-6f);
        EXPECT_NEAR(place.clickStep, c.clickStep, 1e-7f);
        // The computed position is fed back rather than the expected one, so the rounding error of
        // the first conversion takes part in the round trip. The number of decimals belongs to the
        // row: none for whole numbers, two for alpha, three for the other fractions.
        EXPECT_EQ(TLevelEditor::inspectorSliderText(c.wrapper, c.title, place.position), c.text);
    }
}

// Whole numbers must survive exactly, although a position such as 101 / 1001 has no exact float.
// Cutting off the fraction instead of rounding could turn 100 into 99 somewhere in the 1002 values
// of `life`.
TEST_F(InspectorSlider, EveryWholeNumberOfAnIntegerRowComesBackUnchanged) {
    for (const T_Int* p : {&w.life, &w.direction, &w.count, &w.offset}) {
        for (int v = p->minValor; v <= p->maxValor; ++v) {
            const InspectorSliderPlace place =
                TLevelEditor::inspectorSliderPlace(p, p->inspectorTitle, float(v));
            ASSERT_EQ(TLevelEditor::inspectorSliderText(p, p->inspectorTitle, place.position),
                      std::to_string(v))
                << p->inspectorTitle;
            // One click moves one unit.
            const float next = place.position + place.clickStep;
            // The maximum has no next value to reach. Below it, `count` at 3 sits at 0.3, and one
            // click of 0.1 must read as 4.
            if (v < p->maxValor) {
                ASSERT_EQ(TLevelEditor::inspectorSliderText(p, p->inspectorTitle, next),
                          std::to_string(v + 1))
                    << p->inspectorTitle;
            }
        }
    }
}

TEST_F(InspectorSlider, FloatAndVectorRowsComeBackWithinTheirDecimals) {
    // The limits are repeated by hand from Wrappers and have to stay equal to them, or the samples
    // would leave the row's range.
    struct Row {
        const TOI* wrapper;
        std::string title;
        float minimum, maximum;
    };
    for (const Row& r : {Row{&w.angle, "Angle", -720.0f, 720.0f}, Row{&w.damping, "Damping", -1.0f, 3.0f},
                         Row{&w.offsetVec, "Sy", -10.0f, 30.0f}, Row{&w.size, "W", 8.0f, 808.0f}}) {
        // Forty steps include both ends: `angle` is sampled every 36 units and `damping` every
        // 0.1.
        for (int i = 0; i <= 40; ++i) {
            const float v = r.minimum + (r.maximum - r.minimum) * static_cast<float>(i) / 40.0f;
            const InspectorSliderPlace place = TLevelEditor::inspectorSliderPlace(r.wrapper, r.title, v);
            const float back =
                platform::textToFloat(TLevelEditor::inspectorSliderText(r.wrapper, r.title, place.position));
            // Three decimals of text cost up to 0.0005; the rest of the tolerance covers float
            // error, which grows with the range.
            ASSERT_NEAR(back, v, 0.0015f) << r.title;
        }
    }
}

// A disabled row answers with fixed results: the middle position and an empty text, whatever value
// or position is passed in. The empty text keeps a slider position from being read as a value for
// a row that has none.
TEST_F(InspectorSlider, NoRangeOrNoNumberLeavesTheSliderDisabledInTheMiddle) {
    const std::vector<std::pair<const TOI*, std::string>> rows{
        {&w.fixed, "Fixed"},                          // empty range: nothing to divide by
        {&w.flat, "Flat"},                            // likewise
        {&w.label, "Label"},                          // a text
        {w.sound.get(), w.sound->inspectorTitleName}, // the sound's name
        {&w.pos, "Z"},                                // not a title of the wrapper
        {nullptr, "Nothing"},                         // no wrapper
    };
    for (const auto& [wrapper, title] : rows) {
        SCOPED_TRACE(title);
        const InspectorSliderPlace place = TLevelEditor::inspectorSliderPlace(wrapper, title, 1.0f);
        EXPECT_FALSE(place.enabled);
        EXPECT_FLOAT_EQ(place.position, 0.5f);
        EXPECT_EQ(TLevelEditor::inspectorSliderText(wrapper, title, 0.3f), "");
    }
}

// Both directions clamp. Without it, 2.0 on `count` would read as 20, and the value 50 would put
// the slider at 5.0, far beyond its end.
TEST_F(InspectorSlider, PositionsOutsideTheSliderAreHeldAtItsEnds) {
    EXPECT_EQ(TLevelEditor::inspectorSliderText(&w.direction, "[D] Direction", -1.0f), "-1");
    EXPECT_EQ(TLevelEditor::inspectorSliderText(&w.count, "Count", 2.0f), "10");
    EXPECT_FLOAT_EQ(TLevelEditor::inspectorSliderPlace(&w.count, "Count", 50.0f).position, 1.0f);
}

} // namespace
