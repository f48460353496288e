/*
 * Turns stroke counts, times and team numbers into display strings. Both clock functions first cut
 * the time to whole milliseconds, then share the minutes and seconds part and add their own
 * fraction; no state is kept.
 */
#include "menus/hud_texts.hpp"

#include <cmath>

namespace {

// The width is a minimum: padded(5, 2) gives "05", while padded(125, 2) stays "125". Negative
// values become 0.
std::string padded(long long value, std::size_t width) {
    std::string text = std::to_string(value < 0 ? 0 : value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

// "MM : SS : " of a time in ms.
std::string minutesAndSeconds(double ms) {
    // There is no hours part, so the minutes run on past 59: 3600000 ms gives "60 : 00 : ".
    const double t = ms / 1000.0;
    const auto minutes = static_cast<long long>(std::floor(t / 60.0));
    const auto seconds = static_cast<long long>(std::fmod(t, 60.0));
    return padded(minutes, 2) + " : " + padded(seconds, 2) + " : ";
}

// Cuts off the fraction of a millisecond. Negative times and NaN fail the comparison and become 0.
long long wholeMs(float ms) {
    return ms > 0.0f ? static_cast<long long>(ms) : 0;
}

} // namespace

std::string padText(int count, int par) {
    if (count >= 100) return std::to_string(count);
    return std::to_string(count) + "/" + std::to_string(par);
}

std::string timerText(float ms) {
    const long long v = wholeMs(ms);
    return minutesAndSeconds(static_cast<double>(v)) + padded((v % 1000) / 10, 2);
}

std::string clockText(float ms, bool zeroMilliseconds) {
    // The flag replaces just the last part and rounds nothing: 65999 ms gives "01 : 05 : 000".
    const long long v = wholeMs(ms);
    return minutesAndSeconds(static_cast<double>(v)) + (zeroMilliseconds ? "000" : padded(v % 1000, 3));
}

const char* teamTextColours(int team) {
    switch (team) {
    case 2:
        return "tl:FF051D32 tr:FF051D32 bl:FF135083 br:FF135083";
    case 3:
        return "tl:FF0c3205 tr:FF0c3205 bl:FF1e8313 br:FF1e8313";
    case 4:
        return "tl:FF32052f tr:FF32052f bl:FF7a1383 br:FF7a1383";
    default:
        return "tl:FF320505 tr:FF320505 bl:FF831313 br:FF831313";
    }
}

const char* teamPadColours(int team) {
    switch (team) {
    case 2:
        return "tl:FFFFFFFF tr:FFFFFFFF bl:FFDDDDFF br:FFDDDDFF";
    case 3:
        return "tl:FFFFFFFF tr:FFFFFFFF bl:FFDDFFDD br:FFDDFFDD";
    case 4:
        return "tl:FFFFFFFF tr:FFFFFFFF bl:FFFFDDFF br:FFFFDDFF";
    default:
        return "tl:FFFFFFFF tr:FFFFFFFF bl:FFFFDDDD br:FFFFDDDD";
    }
}
