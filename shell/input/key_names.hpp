#pragma once
// Display names of the platform's virtual key codes, as the controller page shows them.

#include <string>

/// The name of a key code ("A", "F1", "Num 0", "Shift", "\u2190" for the left arrow ...), or the
/// empty string for a code without a name.
std::string keyCodeName(int code);
