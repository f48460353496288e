/*
 * Does the generator's colour arithmetic on channels in 0..1 and maps each team to its colours and
 * name words. Lightening and darkening both go through mix, and the team colours through hex.
 */
#include "color.hpp"

#include <algorithm>

namespace assetgen {

Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// t is not clamped, so values outside 0..1 run past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }

Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

double luminance(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Moves each channel away from or towards the grey of equal luminance: s = 0 gives that grey, 1
// changes nothing. Above 1 a channel can leave 0..1, hence the clamp.
Rgb saturate(Rgb c, double s) {
    const double l = luminance(c);
    auto f = [&](double v) { return std::clamp(l + (v - l) * s, 0.0, 1.0); };
    return {f(c.r), f(c.g), f(c.b)};
}

Rgb teamColor(Team team) {
    switch (team) {
    case Team::Red: return hex(0xE23B3B);
    case Team::Blue: return hex(0x3B7FE2);
    case Team::Green: return hex(0x46B83C);
    case Team::Purple: return hex(0xA24CD8);
    // Neutral shares the return below the switch with any value outside the enum.
    case Team::Neutral: break;
    }
    return hex(0xF4F1E8);
}

Rgb teamDark(Team team) {
    switch (team) {
    case Team::Red: return hex(0x831313);
    case Team::Blue: return hex(0x135083);
    case Team::Green: return hex(0x1E8313);
    case Team::Purple: return hex(0x7A1383);
    case Team::Neutral: break;
    }
    return hex(0x8A8478);
}

const char* teamWord(Team team) {
    switch (team) {
    case Team::Red: return "red";
    case Team::Blue: return "blue";
    case Team::Green: return "green";
    case Team::Purple: return "purple";
    case Team::Neutral: break;
    }
    return "neutral";
}

const char* teamCapital(Team team) {
    switch (team) {
    case Team::Red: return "Red";
    case Team::Blue: return "Blue";
    case Team::Green: return "Green";
    case Team::Purple: return "Purple";
    case Team::Neutral: break;
    }
    return "";
}

} // namespace assetgen
