#pragma once
// The base-property defaults of the level's marker entities (the starting point and the level
// settings): pictures that mark a place in the editor and take no part in the physics.

class TB2Object;

/// Re-defaults the base properties of a marker: no name, life 100, angle 0, opacity 1,
/// scaling 1, animation 500 ms, every physical factor 0 and no buoyancy atoms.
void setMarkerDefaults(TB2Object& marker);
