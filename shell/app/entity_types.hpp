#pragma once
// The one registration table of the game's entity types.

class EntityFactory;

/// Registers every entity type of the game in `factory` (element name, creation function, object
/// kind). The start-up calls it on the game's factory before the title level loads; tests that
/// read the game's entity files call it too. Calling it again replaces the same entries.
void registerEntityTypes(EntityFactory& factory);
