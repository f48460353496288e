#pragma once
// The test entities the debug panel spawns at the mouse: 14 kinds, chosen with the mouse wheel
// while Control is held, each made through its type's creation contract with no element and a
// position (the proxy limit, `Init`, the global entity list and the type's own list apply as
// for any entity of a level file).

#include <box2d/b2_math.h>

#include <array>
#include <memory>

class TB2Object;

/// One spawn kind.
struct DebugSpawnKind {
    int kind;                ///< 1-14
    const char* elementName; ///< the entity factory's element of that type
    const char* previewSkin; ///< the skin whose image follows the mouse instead of the cursor
    /// The type's `Create`(Null, position in level pixels).
    std::shared_ptr<TB2Object> (*create)(const b2Vec2& positionPx);
};

/// Number of spawn kinds; 0 is none.
inline constexpr int DEBUG_SPAWN_KINDS = 14;

/// The 14 kinds in order: boulder, crate, falling platform, domino, golf ball, hedgehog, magic
/// ball, death ball, anvil, spike ball, bunny, bird, snail, fish.
const std::array<DebugSpawnKind, DEBUG_SPAWN_KINDS>& debugSpawnKinds();

/// The spawn kind of a wheel position: |wheel mod 15| (the wheel steps through none and the
/// 14 kinds, either way).
int spawnKindFromWheel(int wheel);

/// The row of `kind`, or null for 0 and anything outside 1-14.
const DebugSpawnKind* findSpawnKind(int kind);

/// One entity of `kind` at `positionPx` (level pixels); null for no kind or when its type
/// refuses (for instance at the physics world's proxy limit).
std::shared_ptr<TB2Object> spawnDebugEntity(int kind, const b2Vec2& positionPx);
