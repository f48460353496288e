#pragma once
// The folder that holds the program file.

#include <string>

namespace platform {

/// The folder of the running program file, ending in "/"; empty when the system cannot tell.
std::string programFolder();

/// Makes the program's own folder the working directory, so that relative paths ("data/",
/// "maps/", screenshots) resolve inside it. Returns false when that failed.
bool enterProgramFolder();

} // namespace platform
