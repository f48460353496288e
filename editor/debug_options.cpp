/*
 * Translates between the names of the panel's windows and the fields of the step settings, in both
 * directions: the apply functions write a field, the value and text functions read back what a
 * window should show. Names must match exactly, and an unknown one changes nothing and answers
 * false, no value or an empty string. Typed text is meant to pass through `stepFieldValue`, which
 * parses and limits it, before `applyStepField`, which stores what it is given without a range
 * check. The details option is not a settings field, so it is passed beside the settings.
 */
#include "editor/debug_options.hpp"

#include "shell/core/settings.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace debug_options {

namespace {

// The check boxes that copy into a settings field.
const std::array<std::pair<const char*, int TSettings::*>, 6> kCheckBoxes{{
    {"chkDrawShapes", &TSettings::drawShapes},
    {"chkDrawJoints", &TSettings::drawJoints},
    {"chkDrawContactPoints", &TSettings::drawContactPoints},
    {"chkDrawPairs", &TSettings::drawPairs},
    {"chkDrawAABBs", &TSettings::drawAABBs},
    {"chkPauseGame", &TSettings::pause},
}};

// The step fields with their ranges.
struct StepField {
    const char* name;
    double minimum, maximum;
};
// Only `stepFieldValue` reads these ranges; the names must equal those compared in
// `applyStepField` and `stepFieldText`. The lower limit turns a typed 0 or negative number into 1.
const std::array<StepField, 3> kStepFields{{
    {"spnHz", 1.0, 240.0},
    {"spnVelocityIterations", 1.0, 100.0},
    {"spnPositionIterations", 1.0, 100.0},
}};

// Gives the shortest text that reads back as the same double, whatever the locale: 60.0 becomes
// "60". That form fits in 32 characters, and since no terminator is written the length comes from
// `result.ptr`.
std::string numberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

bool applyCheckBox(const std::string& window, bool selected, TSettings& settings, bool& details) {
    if (window == "chkDrawDetails") {
        details = selected;
        return true;
    }
    for (const auto& [name, field] : kCheckBoxes) {
        if (window != name) continue;
        settings.*field = selected ? 1 : 0;
        return true;
    }
    return false;
}

std::optional<bool> checkBoxValue(const std::string& window, const TSettings& settings, bool details) {
    if (window == "chkDrawDetails") return details;
    for (const auto& [name, field] : kCheckBoxes)
        if (window == name) return settings.*field != 0;
    return std::nullopt;
}

bool applyStepField(const std::string& window, double value, TSettings& settings) {
    if (window == "spnHz") {
        settings.hz = static_cast<float>(value);
        return true;
    }
    if (window == "spnVelocityIterations") {
        // The cast drops the fraction, so 8.9 is stored as 8.
        settings.velocityIterations = static_cast<int>(value);
        return true;
    }
    if (window == "spnPositionIterations") {
        settings.positionIterations = static_cast<int>(value);
        return true;
    }
    return false;
}

std::optional<double> stepFieldValue(const std::string& window, const std::string& text) {
    const auto field = std::find_if(kStepFields.begin(), kStepFields.end(),
                                    [&window](const StepField& f) { return window == f.name; });
    if (field == kStepFields.end()) return std::nullopt;
    // Surrounding blanks are cut off here because `from_chars` does not skip them.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    double value = 0.0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto result = std::from_chars(begin, end, value);
    // The whole trimmed text must be the number, so "60x" is refused. NaN is refused as well,
    // because `clamp` would let it through; an infinity parses and ends at a limit. For "spnHz",
    // "500" gives 240.
    if (result.ec != std::errc() || result.ptr != end || std::isnan(value)) return std::nullopt;
    return std::clamp(value, field->minimum, field->maximum);
}

std::string stepFieldText(const std::string& window, const TSettings& settings) {
    if (window == "spnHz") return numberText(settings.hz);
    if (window == "spnVelocityIterations") return std::to_string(settings.velocityIterations);
    if (window == "spnPositionIterations") return std::to_string(settings.positionIterations);
    return "";
}

bool debugDrawActive(const TSettings& settings, bool details) {
    return settings.drawShapes != 0 || settings.drawJoints != 0 || settings.drawAABBs != 0 ||
           settings.drawPairs != 0 || settings.drawContactPoints != 0 || details;
}

} // namespace debug_options
