#pragma once
// The game's random-number generator: two multiply-with-carry generators combined into 32-bit
// values, seeded once at start-up. Single-threaded: only the game thread draws.

#include <cstdint>

/// Sets the state from a seed; a seed of 0 acts as 4919. Does not advance.
void seedRandom(int seed);
/// An integer between a and b inclusive, whatever their order; a when they are equal. The span
/// must stay below 2^31 - 1.
int randomInt(int a, int b);
/// A double from the smaller to the larger bound (a hair above it for the top few draws);
/// a when both are equal.
double randomDouble(double a, double b);
/// As randomDouble, in single precision.
float randomFloat(float a, float b);
/// All 32 bits of the combined value.
int randomBits();
/// The combined value without its sign bit.
int randomPositiveBits();
/// A double from 0 to a hair above 1.
double randomUnitDouble();
/// A float from 0 to a hair above 1.
float randomUnitFloat();
/// The two states as one 64-bit value: first state (sign-extended) in the high half plus the
/// second state sign-extended.
std::int64_t randomLong();
/// randomLong with bit 63 cleared.
std::int64_t randomPositiveLong();
/// The first state word. Does not advance.
int getRandomSeed();
