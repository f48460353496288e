/*
 * Hands each line to the installed sink, or prints it to standard error behind a prefix.
 */
#include "platform/log.hpp"

#include <cstdio>
#include <utility>

namespace platform {
namespace {
LogSink& sink() {
    static LogSink current;
    return current;
}
} // namespace

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

void logLine(LogLevel level, const std::string& text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    // Indexed by the level's numeric value, so the order must follow LogLevel.
    static const char* const prefix[] = {"error: ", "warning: ", ""};
    std::fprintf(stderr, "%s%s\n", prefix[static_cast<int>(level)], text.c_str());
}

} // namespace platform
