/*
 * Turns a mouse wheel position into a kind number, the number into a table row, and the row into a
 * new entity through the row's creation function. The table is the single place that ties a number
 * to a type and its preview skin. Kind 0 has no row, so choosing nothing ends in a null pointer
 * without a special case for the caller.
 */
#include "editor/debug_spawn.hpp"

#include "creatures/bird.hpp"
#include "creatures/bunny.hpp"
#include "creatures/fish.hpp"
#include "creatures/snail.hpp"
#include "mechanisms/falling_platform.hpp"
#include "players/death_ball.hpp"
#include "players/golf_ball.hpp"
#include "players/hedgehog.hpp"
#include "players/magic_ball.hpp"
#include "props/simple_prop.hpp"

#include <cstdlib>

namespace {

// One instance per entity type gives functions of the same signature, so they fit the table's
// plain function pointer.
template <typename T> std::shared_ptr<TB2Object> createAt(const b2Vec2& positionPx) {
    return T::Create(nullptr, &positionPx);
}

} // namespace

const std::array<DebugSpawnKind, DEBUG_SPAWN_KINDS>& debugSpawnKinds() {
    // Built on the first call and shared afterwards. The rows must stay in order without gaps,
    // because `findSpawnKind` uses kind - 1 as the index.
    static const std::array<DebugSpawnKind, DEBUG_SPAWN_KINDS> kinds{{
        {1, "Ball", "Boulder", &createAt<TBall>},
        {2, "Cube", "Crate", &createAt<TCube>},
        {3, "FallingPlatform", "Rock 1", &createAt<TFallingPlatform>},
        {4, "Domino", "Domino", &createAt<TDomino>},
        {5, "GolfBall", "Neutral Golf Ball", &createAt<TGolfBall>},
        {6, "GolfBall", "Neutral Hedgehog", &createAt<THedgehog>},
        {7, "GolfBall", "Neutral Magic Ball", &createAt<TMagicBall>},
        {8, "GolfBall", "Neutral Death Ball", &createAt<TDeathBall>},
        {9, "Anvil", "Anvil 10T", &createAt<TAnvil>},
        {10, "SpikeBall", "Spike Ball", &createAt<TSpikeBall>},
        {11, "Bunny", "Bunny", &createAt<TBunny>},
        {12, "Bird", "Red Bird", &createAt<TBird>},
        {13, "Snail", "Snail", &createAt<TSnail>},
        {14, "Fish", "Fish", &createAt<TFish>},
    }};
    return kinds;
}

int spawnKindFromWheel(int wheel) {
    // The remainder keeps the sign of `wheel`, hence the absolute value: 16 gives 1, 15 gives 0
    // and -1 gives 1.
    return std::abs(wheel % (DEBUG_SPAWN_KINDS + 1));
}

const DebugSpawnKind* findSpawnKind(int kind) {
    if (kind < 1 || kind > DEBUG_SPAWN_KINDS) return nullptr;
    return &debugSpawnKinds()[static_cast<std::size_t>(kind - 1)];
}

std::shared_ptr<TB2Object> spawnDebugEntity(int kind, const b2Vec2& positionPx) {
    const DebugSpawnKind* row = findSpawnKind(kind);
    return row ? row->create(positionPx) : nullptr;
}
