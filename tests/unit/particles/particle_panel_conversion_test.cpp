// The particle panel's slider conversions: for every slider of both halves, every value the
// slider can show (whole numbers for the sliders rounded up, the label's decimals for the
// others) comes back from its slider position unchanged. A centred slider's position carries
// float noise; a whole number must not climb to the next one through the rounding up.

#include "entities/particles/particle_editor_widgets.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace particle_panel;

// The range of values a slider shows: [0, maximum] for a direct slider, ±span/2 for a centred one.
void range(const ValueSlider& row, double& low, double& high) {
    low = row.span > 0.0f ? -row.span / 2.0 : 0.0;
    high = row.span > 0.0f ? row.span / 2.0 : row.maximum;
}

TEST(ParticlePanelConversion, EveryValueASliderShowsComesBackFromItsPositionUnchanged) {
    ASSERT_EQ(valueSliders().size(), 58u); // 38 of the particle half, 20 of the emitter half
    for (const ValueSlider& row : valueSliders()) {
        double low = 0.0;
        double high = 0.0;
        range(row, low, high);
        const double unit = row.roundUp ? 1.0 : std::pow(10.0, -row.decimals);
        const long first = std::lround(low / unit);
        const long last = std::lround(high / unit);
        int mismatches = 0;
        for (long k = first; k <= last; ++k) {
            const float value = static_cast<float>(static_cast<double>(k) / (1.0 / unit));
            const float back = valueFromSlider(row, sliderPosition(row, value));
            if (back != value && ++mismatches <= 3)
                ADD_FAILURE() << row.slider << ": " << value << " gives " << back;
        }
        EXPECT_EQ(mismatches, 0) << row.slider;
    }
}

TEST(ParticlePanelConversion, TheMiddleOfACentredSliderIsZeroAndValuesBetweenStepsRoundUp) {
    for (const ValueSlider& row : valueSliders()) {
        if (row.span <= 0.0f) continue;
        EXPECT_EQ(valueFromSlider(row, 0.5f), 0.0f) << row.slider;
        if (!row.roundUp) continue;
        EXPECT_EQ(valueFromSlider(row, sliderPosition(row, 30.4f)), 31.0f) << row.slider;
        EXPECT_EQ(valueFromSlider(row, sliderPosition(row, -22.5f)), -22.0f) << row.slider;
    }
    const ValueSlider* life = findSlider("sldParticleLifeTime");
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(valueFromSlider(*life, 1499.2f), 1500.0f);
    EXPECT_EQ(sliderPosition(*life, 1500.0f), 1500.0f);
}

TEST(ParticlePanelConversion, LabelsShowTheValueWithTheirDecimals) {
    struct Case {
        const char* slider;
        float value;
        const char* shown;
    };
    const Case cases[] = {{"sldParticleGravityStart", 0.05f, "(0.050) :"},
                          {"sldParticleSpeedEnd", 1.25f, "(1.3) :"},
                          {"sldParticleAlphaStart", 0.85f, "(0.85) :"},
                          {"sldParticleAngleStart", -90.0f, "(-90) :"},
                          {"sldEmitterXRandom", 6.0f, "(6) :"},
                          {"sldEmitterCycle", 3.0f, "(3) :"}};
    for (const Case& c : cases) {
        const ValueSlider* row = findSlider(c.slider);
        ASSERT_NE(row, nullptr) << c.slider;
        const std::string text = labelText(*row, c.value);
        EXPECT_EQ(text.substr(text.size() - std::string(c.shown).size()), c.shown) << c.slider;
        EXPECT_EQ(text.find(" ("), text.size() - std::string(c.shown).size() - 1) << c.slider;
    }
}

} // namespace
