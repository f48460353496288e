#pragma once
// Decimal text of a float with a fixed number of decimals, as every XML writer and every
// editor field of the game shows numbers.

#include <string>

/// Text of value rounded to `decimals` decimals, halves rounded toward positive infinity, with
/// at least one digit before the point and "." as separator: (0.125, 2) -> "0.13",
/// (-0.25, 1) -> "-0.2", (2.5, 0) -> "3". A value that is not finite counts as 0; a negative
/// number of decimals gives "0".
std::string formatFloat(float value, int decimals);
