/*
 * Maps an object kind number to its element name by searching a constant table from the front. The
 * numbers are not contiguous, running from 1 to 42 and then 100, so a kind cannot serve as an
 * index into the table.
 */
#include "entities/object_kind.hpp"

#include <array>
#include <utility>

namespace {

// The size must match the rows: one row too many does not compile, and one too few leaves an entry
// of kind 0 with an empty name. A new kind needs a row here as well as its enum value, or its name
// comes back empty.
constexpr std::array<std::pair<int, std::string_view>, 43> kElementNames{{
    {OTYPE_PLAYER, "Player"},
    {OTYPE_GOLF_BALL, "GolfBall"},
    {OTYPE_BALL, "Ball"},
    {OTYPE_CUBE, "Cube"},
    {OTYPE_JUMPER, "Jumper"},
    {OTYPE_CHAIN, "Chain"},
    {OTYPE_SPECIAL_FIELD, "SpecialField"},
    {OTYPE_DOMINO, "Domino"},
    {OTYPE_ROUND_JUMPER, "RoundJumper"},
    {OTYPE_TREADMILL, "Treadmill"},
    {OTYPE_WATER, "Water"},
    {OTYPE_FALLING_PLATFORM, "FallingPlatform"},
    {OTYPE_GOLF_HOLE, "GolfHole"},
    {OTYPE_FENCE, "Fence"},
    {OTYPE_SPIKE_BALL, "SpikeBall"},
    {OTYPE_PARTICLES_EMITTER, "ParticlesEmitter"},
    {OTYPE_AUDIO_EMITTER, "AudioEmitter"},
    {OTYPE_PUSH_BLOCK, "PushBlock"},
    {OTYPE_STICKY_BLOCK, "StickyBlock"},
    {OTYPE_DIALOG_BOX, "DialogBox"},
    {OTYPE_ROUND_TARGET, "RoundTarget"},
    {OTYPE_WIND, "Wind"},
    {OTYPE_KILL_BLOCK, "KillBlock"},
    {OTYPE_ANVIL, "Anvil"},
    {OTYPE_SUPER_SPRITE, "SuperSprite"},
    {OTYPE_MAGNETIC_FIELD, "MagneticField"},
    {OTYPE_BUNNY, "Bunny"},
    {OTYPE_SNAIL, "Snail"},
    {OTYPE_FISH, "Fish"},
    {OTYPE_BIRD, "Bird"},
    {OTYPE_SPIKY_GROUND, "SpikyGround"},
    {OTYPE_PORTAL, "Portal"},
    {OTYPE_RABBIT, "Rabbit"},
    {OTYPE_TELEPORTER, "Teleporter"},
    {OTYPE_PORTAL_GOLF_BALL, "PortalGolfBall"},
    {OTYPE_POINT_OF_VIEW, "PointOfView"},
    {OTYPE_DESTRUCTIBLE_PLATFORM, "DestructiblePlatform"},
    {OTYPE_TRIGGER_BUTTON, "triggerButton"},
    {OTYPE_ONE_SIDE_PLATFORM, "OneSidePlatform"},
    {OTYPE_LEVEL_SETTINGS, "LevelSettings"},
    {OTYPE_LEVEL_BOX, "LevelBox"},
    {OTYPE_STARTING_POINT, "StartingPoint"},
    {OTYPE_GROUND_EDGES, "GroundEdges"},
}};

} // namespace

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view elementNameOfKind(int kind) {
    for (const auto& [number, name] : kElementNames)
        if (number == kind) return name;
    // Reached for OTYPE_NONE and for unlisted numbers such as 43.
    return {};
}
