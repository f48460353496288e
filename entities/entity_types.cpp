// The one registration table of the entity types: element name, creation function and object
// kind, grouped by subsystem. Each entity type adds its line here when it is written, in the
// form
//
//   factory.add<TBunny>("Bunny", OTYPE_BUNNY);
//   factory.add<TGolfHole>("GolfHole", OTYPE_GOLF_HOLE).createInCaptureMode = createScoringRabbit;
//
// "Gravity" is not an entity: the entities file reader handles it before the factory.
#include "entities/entity_factory.hpp"

#include "entities/object_kind.hpp"
#include "props/ground_edges.hpp"

void registerEntityTypes(EntityFactory& factory) {
    // Players, balls and goals.
    // Props, terrain and scenery.
    factory.add<TGroundEdges>("GroundEdges", OTYPE_GROUND_EDGES);
    // Mechanisms, fields and triggers.
    // Creatures.
}
