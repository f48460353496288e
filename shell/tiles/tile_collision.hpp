#pragma once
// Tile collision: static bodies built in a layer's physics world from its bound map, one
// collision code per cell. A code c chooses its shape by m = c % 256 (remainder with the sign of
// c) and carries a cup when c / 256 is 170: a cup is added to any shape code 0..255 as
// 170 x 256 + m, so every shape code can hold one. (Dividing by 255 instead would lose the cup
// for every shape code above 84.)

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class PhysicsWorld;
class TLayer;

/// The bodies a layer's bound map built, and the world they live in.
struct TileCollisionBodies {
    std::weak_ptr<PhysicsWorld> world; ///< the world they were built in
    std::vector<b2Body*> bodies;       ///< in build order
};

namespace tile_collision {

/// Shape codes m of a cell (see `shapeCode`).
inline constexpr int kNone = 0;
inline constexpr int kTopBit = 1;            ///< strip along the top side (merges across a row)
inline constexpr int kLeftBit = 2;           ///< strip along the left side (merges down a column)
inline constexpr int kBottomBit = 4;         ///< strip along the bottom side (merges across a row)
inline constexpr int kRightBit = 8;          ///< strip along the right side (merges down a column)
inline constexpr int kFullCell = 15;         ///< a box over the whole cell
inline constexpr int kFallingDiagonal = 127; ///< "\": top-left to bottom-right corner (or -127)
inline constexpr int kRisingDiagonal = 128;  ///< "/": bottom-left to top-right corner (or -128)
/// Quotient c / 256 that adds a cup to the cell.
inline constexpr int kCupFlag = 170;

/// Thickness of strips and cup walls, pixels.
inline constexpr float kStripPx = 2.0f;
inline constexpr float kFriction = 0.5f;
inline constexpr float kCupBottomFriction = 1.0f;
inline constexpr std::uint16_t kTerrainCategory = 0x80;
inline constexpr std::uint16_t kGoalCategory = 0x40;

/// m: the code's remainder by 256, with the sign of the code.
int shapeCode(int code);
/// True when the code's quotient by 256 is the cup flag.
bool hasCup(int code);
/// The code of shape `m` (0..255) with a cup.
int withCup(int m);

} // namespace tile_collision

/// Builds the static bodies of `layer`'s bound map in the layer's world (cell (x, y) starts at
/// (x x TileW, y x TileH) level pixels), first destroying the bodies an earlier build made, so a
/// rebuild never leaves two sets. Strips of neighbouring cells with the same side bit merge into
/// one run; diagonal cells continue through the cells of the same code below them (127 down to
/// the right, 128 down to the left). Works on a copy: `BoundMap` stays as it is. A layer without
/// a world or a tile set, or with a tile side below 1 pixel, builds nothing. Returns the number
/// of bodies built. Not to be called inside a physics step.
int buildTileCollision(TLayer& layer);

/// Destroys the bodies the last `buildTileCollision` made (when their world still exists).
void destroyTileCollision(TLayer& layer);
