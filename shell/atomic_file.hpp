#pragma once
// Whole-file saves that never leave a half-written file: the bytes go to a temporary file in
// the same folder, which then replaces the target by a rename.

#include <string>
#include <string_view>

/// Writes bytes to path atomically. Returns false (and leaves any old file as it was, with no
/// temporary file behind) when the folder cannot be written, the disk is full or the rename
/// fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes);
