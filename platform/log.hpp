#pragma once
// The platform layer's log: lines go to a sink that the game installs (its own log file);
// until one is installed they go to standard error.

#include <functional>
#include <string>

namespace platform {

/// Severity of a log line: 0 error, 1 warning, 2 information (the game's levels).
enum class LogLevel { Error = 0, Warning = 1, Info = 2 };

/// Receives every log line of the platform layer.
using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Installs the sink for all later lines; an empty sink restores standard error.
void setLogSink(LogSink sink);

/// Writes one line through the current sink.
void logLine(LogLevel level, const std::string& text);

} // namespace platform
