#pragma once
// The creature types whose methods tweens call by name (the respawn tween).

/// Registers the five creature types with the reflection; once, later calls do nothing.
void registerCreatureTypes();
