#pragma once
// The debug panel's options: what each check box and step field changes in the physics step
// settings, and the `debugDrawActive` rule. Plain functions over the settings, so the panel's
// handler and the tests share them.

#include <optional>
#include <string>

struct TSettings;

namespace debug_options {

/// Copies a check box's state by the box's name: "chkDrawShapes" drawShapes, "chkDrawJoints"
/// drawJoints, "chkDrawContactPoints" drawContactPoints, "chkDrawPairs" drawPairs,
/// "chkDrawAABBs" drawAABBs, "chkPauseGame" pause, "chkDrawDetails" `details`. False for any
/// other name (nothing changed).
bool applyCheckBox(const std::string& window, bool selected, TSettings& settings, bool& details);

/// The state a check box shows for `settings` and the details option, by the box's name (the
/// same names as `applyCheckBox`); nothing for any other name.
std::optional<bool> checkBoxValue(const std::string& window, const TSettings& settings, bool details);

/// Copies a step field's value by its name: "spnHz" hz, "spnVelocityIterations"
/// velocityIterations and "spnPositionIterations" positionIterations (truncated). False for any
/// other name (nothing changed).
bool applyStepField(const std::string& window, double value, TSettings& settings);

/// The number typed into a step field, held inside the field's range (hz 1-240, iterations
/// 1-100); nothing when the text is not a number or the window is no step field.
std::optional<double> stepFieldValue(const std::string& window, const std::string& text);

/// The text a step field shows for `settings` ("" for a window that is no step field).
std::string stepFieldText(const std::string& window, const TSettings& settings);

/// `debugDrawActive`: any of drawShapes, drawJoints, drawAABBs, drawPairs, drawContactPoints or
/// the details option is on.
bool debugDrawActive(const TSettings& settings, bool details);

} // namespace debug_options
