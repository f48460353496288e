#pragma once
// The painters of every built-in image, one function per family. Each adds its specs to the
// list; the catalogue puts them in registration order.

#include "color.hpp"
#include "image_spec.hpp"

#include <vector>

namespace assetgen {

/// List of image specs being assembled.
using SpecList = std::vector<ImageSpec>;

/// Paints frame `frame` (0-29) of the golfer of a team into an 82 x 82 area at the origin.
void paintGolferFrame(cairo_t* cr, int frame, Team team);

/// Convenience constructor of a spec.
ImageSpec makeSpec(std::string stem, int frameW, int frameH, int frames, int repeat, Painter paint);

void addPlayerImages(SpecList& out);    ///< golfers (30 frames) and aim gauges, five teams each
void addBallImages(SpecList& out);      ///< the seven ball kinds, boulders, compasses, highlights
void addCreatureImages(SpecList& out);  ///< bunnies, birds, fish, snail
void addTerrainImages(SpecList& out);   ///< fill textures, border and fence strips, spikes
void addBlockImages(SpecList& out);     ///< nine-slice pieces of push, sticky and kill blocks
void addMechanismImages(SpecList& out); ///< jumpers, buttons, fields, cores, chains, wind, rails
void addPropImages(SpecList& out);      ///< crates, rocks, planks, hole, flag, targets, trees
void addIconImages(SpecList& out);      ///< editor icons, signs, badges, letters, level boxes
void addSkyImages(SpecList& out);       ///< parallax layers, sun, moon, gradients, halo
void addWaterImages(SpecList& out);     ///< caustics and splash
void addParticleImages(SpecList& out);  ///< the two particle sheets

} // namespace assetgen
