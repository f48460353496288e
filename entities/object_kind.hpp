#pragma once
// The object kind numbers (`OType`) of the entity types and the element name each kind writes in
// the entities file. An entity type's `Init` sets both.

#include <string_view>

/// Object kind numbers; 0 is what a new entity holds until its type's `Init` runs.
enum ObjectKind : int {
    OTYPE_NONE = 0,
    OTYPE_PLAYER = 1,
    OTYPE_GOLF_BALL = 2,
    OTYPE_BALL = 3,
    OTYPE_CUBE = 4,
    OTYPE_JUMPER = 5,
    OTYPE_CHAIN = 6,
    OTYPE_SPECIAL_FIELD = 7,
    OTYPE_DOMINO = 8,
    OTYPE_ROUND_JUMPER = 9,
    OTYPE_TREADMILL = 10,
    OTYPE_WATER = 11,
    OTYPE_FALLING_PLATFORM = 12,
    OTYPE_GOLF_HOLE = 13,
    OTYPE_FENCE = 14,
    OTYPE_SPIKE_BALL = 15,
    OTYPE_PARTICLES_EMITTER = 16,
    OTYPE_AUDIO_EMITTER = 17,
    OTYPE_PUSH_BLOCK = 18,
    OTYPE_STICKY_BLOCK = 19,
    OTYPE_DIALOG_BOX = 20,
    OTYPE_ROUND_TARGET = 21,
    OTYPE_WIND = 22,
    OTYPE_KILL_BLOCK = 23,
    OTYPE_ANVIL = 24,
    OTYPE_SUPER_SPRITE = 25,
    OTYPE_MAGNETIC_FIELD = 26,
    OTYPE_BUNNY = 27,
    OTYPE_SNAIL = 28,
    OTYPE_FISH = 29,
    OTYPE_BIRD = 30,
    OTYPE_SPIKY_GROUND = 31,
    OTYPE_PORTAL = 32,
    OTYPE_RABBIT = 33,
    OTYPE_TELEPORTER = 34,
    OTYPE_PORTAL_GOLF_BALL = 35,
    OTYPE_POINT_OF_VIEW = 36,
    OTYPE_DESTRUCTIBLE_PLATFORM = 37,
    OTYPE_TRIGGER_BUTTON = 38,
    OTYPE_ONE_SIDE_PLATFORM = 39,
    OTYPE_LEVEL_SETTINGS = 40,
    OTYPE_LEVEL_BOX = 41,
    OTYPE_STARTING_POINT = 42,
    OTYPE_GROUND_EDGES = 100
};

/// The element name that entities of kind `kind` write ("GolfBall", "triggerButton", ...); ""
/// for a number that is no kind.
std::string_view elementNameOfKind(int kind);

/// True for the kinds of the players (the golfer and the rolling-stones player).
constexpr bool isPlayerKind(int kind) {
    return kind == OTYPE_PLAYER;
}
/// True for the kinds of the five creatures (bunny, snail, fish, bird, rabbit).
constexpr bool isCreatureKind(int kind) {
    return kind == OTYPE_BUNNY || kind == OTYPE_SNAIL || kind == OTYPE_FISH || kind == OTYPE_BIRD ||
           kind == OTYPE_RABBIT;
}
