#pragma once
// The debug panel's options: what each check box and spinner changes in the physics step
// settings, and the `debugDrawActive` rule. Plain functions over the settings, so the panel's
// handler and the tests share them.

#include <string>

struct TSettings;

namespace debug_options {

/// Copies a check box's state by the box's name: "chkDrawShapes" drawShapes, "chkDrawJoints"
/// drawJoints, "chkDrawContactPoints" drawContactPoints, "chkDrawPairs" drawPairs,
/// "chkDrawAABBs" drawAABBs, "chkPauseGame" pause, "chkDrawDetails" `details`. False for any
/// other name (nothing changed).
bool applyCheckBox(const std::string& window, bool selected, TSettings& settings, bool& details);

/// Copies a spinner's value by its name: "spnHz" hz, "spnVelocityIterations"
/// velocityIterations and "spnPositionIterations" positionIterations (truncated). False for any
/// other name (nothing changed).
bool applySpinner(const std::string& window, double value, TSettings& settings);

/// `debugDrawActive`: any of drawShapes, drawJoints, drawAABBs, drawPairs, drawContactPoints or
/// the details option is on.
bool debugDrawActive(const TSettings& settings, bool details);

} // namespace debug_options
