#pragma once
// The game's conversions of text to numbers, used for method arguments given as text and by
// every reader of numbers in the game's files.

#include <string_view>

namespace platform {

/// Integer text: leading blanks and control characters (codes 0-32) skipped, one optional "+"
/// or "-", then "%" and binary digits, "$" and hexadecimal digits, or decimal digits, up to the
/// first other character. No digits gives 0; values beyond the int range saturate.
int textToInt(std::string_view text);
/// Float text: the C library's decimal conversion of the longest valid prefix (leading white
/// space, sign, digits, point, exponent; no "inf", "nan" or hexadecimal forms); none gives 0,
/// and so does a number beyond the float range: the result is always finite.
float textToFloat(std::string_view text);
/// The same as `textToFloat` in double precision (beyond the double range gives 0).
double textToDouble(std::string_view text);
/// "true" or "false" in any case (blanks around ignored), otherwise the integer text rule
/// giving a value other than 0.
bool textToBool(std::string_view text);

} // namespace platform
