#include "editor/debug_options.hpp"

#include "shell/core/settings.hpp"

#include <array>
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

bool applySpinner(const std::string& window, double value, TSettings& settings) {
    if (window == "spnHz") {
        settings.hz = static_cast<float>(value);
        return true;
    }
    if (window == "spnVelocityIterations") {
        settings.velocityIterations = static_cast<int>(value);
        return true;
    }
    if (window == "spnPositionIterations") {
        settings.positionIterations = static_cast<int>(value);
        return true;
    }
    return false;
}

bool debugDrawActive(const TSettings& settings, bool details) {
    return settings.drawShapes != 0 || settings.drawJoints != 0 || settings.drawAABBs != 0 ||
           settings.drawPairs != 0 || settings.drawContactPoints != 0 || details;
}

} // namespace debug_options
