#pragma once
// Numbers read from the game's text files, independent of the process locale.

#include <string_view>

/// Integer of a text: leading blanks and control characters are skipped, one "+" or "-" is
/// accepted, then "%" and binary digits, "$" and hexadecimal digits, or decimal digits, up to the
/// first other character. A text without digits gives 0. Values beyond 32 bits wrap.
int textToInt(std::string_view text);

/// Decimal number of a text: the longest valid prefix (sign, digits, point, exponent) after
/// leading blanks, always with "." as the decimal point whatever the process locale; no valid
/// prefix gives 0.
double textToDouble(std::string_view text);
