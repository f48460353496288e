#pragma once
// Uniform paths and file-name-safe names.

#include <string>

/// The path trimmed of blanks at both ends, every backslash turned into "/", then every "//"
/// replaced by "/" in one left-to-right pass (three slashes in a row become two).
std::string normalizePath(const std::string& path);

/// A UTF-8 name made safe for a file name: blanks removed when removeBlanks is not 0; the
/// lower-case letters â à ê é è û ù µ î ô ç replaced by their plain letter; the characters
/// & ' ( ) § ! - | @ # { } [ ^ ° ` £ € < > \ / . , ? ; : + = ´ $ * ¨ % removed. Every other
/// character, upper-case accented letters included, is kept.
std::string stripAccents(const std::string& name, int removeBlanks);
