#pragma once
// Number <-> text rules of the game's XML files, as used by the tile-layer file and the layer
// colour. Kept in their own namespace so they can later give way to the shared property-text
// helpers without a clash.

#include <string>
#include <string_view>

namespace map_text {

/// Integer text rule: skips leading blanks and control characters, takes one "+" or "-", then
/// "%" + binary digits, "$" + hexadecimal digits or decimal digits, stopping at the first other
/// character. No digits gives 0; values beyond the 32-bit range saturate.
int parseInt(std::string_view text);

/// Float text rule: the C library's decimal conversion (in the "C" locale) of the longest valid
/// prefix (blanks, sign, digits, point, exponent). No valid prefix gives 0; overflow gives +-inf.
double parseFloat(std::string_view text);

/// The game's fixed-decimals form of a float: rounded to `decimals` places, halves upward, at
/// least one digit before the point ("0.500", "-0.04", "3"). Non-finite values write as 0.
std::string formatFloat(float value, int decimals);

/// Truncates toward zero into the 32-bit range; NaN gives 0.
int truncateToInt(double value);

} // namespace map_text
