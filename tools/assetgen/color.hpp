#pragma once
// Colours of the generator: plain RGB triples in 0..1 and the five team colourings.

#include <cstdint>

namespace assetgen {

/// A colour with channels in 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

/// Colour from 0xRRGGBB.
Rgb hex(std::uint32_t rgb);
/// Linear mix: a at t = 0, b at t = 1.
Rgb mix(Rgb a, Rgb b, double t);
/// Towards white by t (0..1).
Rgb lighter(Rgb c, double t);
/// Towards black by t (0..1).
Rgb darker(Rgb c, double t);
/// Same hue with the saturation scaled by `s` around the colour's luminance.
Rgb saturate(Rgb c, double s);
/// Perceived brightness 0..1.
double luminance(Rgb c);

/// The five team colourings used by balls, boulders, compasses, cursors and players.
enum class Team { Neutral, Red, Blue, Green, Purple };

/// All five teams in their usual order.
inline constexpr Team kTeams[] = {Team::Neutral, Team::Red, Team::Blue, Team::Green, Team::Purple};

/// Main colour of a team (neutral is a warm white).
Rgb teamColor(Team team);
/// Darker companion colour of a team, for trims and outlines.
Rgb teamDark(Team team);
/// Word of a team as the file stems write it ("neutral", "red", ...).
const char* teamWord(Team team);
/// Capitalised word ("Red", "Blue", ...), empty for neutral where a stem omits it.
const char* teamCapital(Team team);

} // namespace assetgen
