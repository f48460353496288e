#pragma once
// Ground materials computed pixel by pixel from periodic functions: a material sampled over any
// multiple of its period joins itself without a seam. Shared by the fill skins and the tile set.

#include "color.hpp"

namespace assetgen {

/// The ground materials.
enum class Material {
    Dirt,
    DirtWave,
    Rock,
    RockDark,
    Plank,
    PlankDark,
    BrickIce,
    Cave,
    Sand,
    Snow,
    Brick,
    Metal,
    Turf,
    Crystal,
    Clay,
    Wood,
};

/// Colour of a material at pixel centre (x, y); the pattern repeats every `period` pixels in
/// both directions (period a multiple of 32). `seed` varies the pattern between materials sets.
Rgb materialAt(Material m, double x, double y, int period, unsigned seed = 0);

/// The same colour as seen in a cave or a background: darker and bluer.
Rgb shadowed(Rgb c);

} // namespace assetgen
