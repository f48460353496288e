// The one registration table of the entity types: element name, creation function and object
// kind, grouped by subsystem. It sits at the top, where every entity room is seen. Each entity
// type adds its line here when it is written, in the form
//
//   factory.add<TBunny>("Bunny", OTYPE_BUNNY);
//   factory.add<TGolfHole>("GolfHole", OTYPE_GOLF_HOLE).createInCaptureMode = createScoringRabbit;
//
// "Gravity" is not an entity: the entities file reader handles it before the factory.
#include "entities/entity_factory.hpp"

#include "entities/object_kind.hpp"
#include "mechanisms/trigger_button.hpp"
#include "props/simple_prop.hpp"
#include "props/water.hpp"

void registerEntityTypes(EntityFactory& factory) {
    // Players, balls and goals.
    // Props, terrain and scenery.
    factory.add<TWater>("Water", OTYPE_WATER);
    factory.add<TBall>("Ball", OTYPE_BALL);
    factory.add<TCube>("Cube", OTYPE_CUBE);
    factory.add<TSpikeBall>("SpikeBall", OTYPE_SPIKE_BALL);
    factory.add<TDomino>("Domino", OTYPE_DOMINO);
    factory.add<TAnvil>("Anvil", OTYPE_ANVIL);
    // Mechanisms, fields and triggers.
    factory.add<TTriggerButton>("triggerButton", OTYPE_TRIGGER_BUTTON);
    // Creatures.
}
