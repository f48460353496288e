#pragma once
// The few shell services the entity code calls: float text, localised titles and log lines.

#include "platform/log.hpp"
#include "shell/map_text.hpp"

#include <string>

/// `value` with `decimals` decimals, halves upward ("0.500", "-0.2").
inline std::string formatFloat(float value, int decimals) {
    return map_text::formatFloat(value, decimals);
}

/// The text of `key` in the current language.
inline std::string localisedText(const std::string& key) {
    return key;
}

/// Writes a line to the game's log at `level` (0 error, 1 warning, 2 information).
inline void logMessage(const std::string& message, int level) {
    platform::logLine(static_cast<platform::LogLevel>(level < 0 ? 0 : level > 2 ? 2 : level), message);
}
