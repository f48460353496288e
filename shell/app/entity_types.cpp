// The one registration table of the entity types: element name, creation function and object
// kind, grouped by subsystem. Each entity type adds its line here when it is written, in the
// form
//
//   factory.add<TBunny>("Bunny", OTYPE_BUNNY);
//   factory.add<TGolfHole>("GolfHole", OTYPE_GOLF_HOLE).createInCaptureMode = createScoringRabbit;
//
// "Gravity" is not an entity: the entities file reader handles it before the factory. The table
// sits at the top of the rooms, above every entity subsystem it names; the start-up fills the
// factory from it.
#include "shell/app/entity_types.hpp"

#include "entities/entity_factory.hpp"

#include "entities/object_kind.hpp"
#include "players/golf_ball_type.hpp"
#include "players/golf_hole.hpp"
#include "players/player_type.hpp"
#include "players/round_target.hpp"
#include "players/starting_point.hpp"
#include "mechanisms/trigger_button.hpp"
#include "mechanisms/chain.hpp"
#include "mechanisms/magnetic_field.hpp"
#include "mechanisms/portal.hpp"
#include "mechanisms/special_field.hpp"
#include "mechanisms/teleporter.hpp"
#include "mechanisms/wind.hpp"
#include "props/ground_edges.hpp"
#include "props/simple_prop.hpp"
#include "props/water.hpp"

namespace {

// Types whose creation takes more than the element: the player (its number comes from the
// element) and the ball (its kind comes from the menu).
std::shared_ptr<TB2Object> createPlayer(xmlNode* element) {
    return TPlayerType::createType(element, 0, nullptr);
}

std::shared_ptr<TB2Object> createGolfBall(xmlNode* element) {
    return TGolfBallType::createType(element, nullptr);
}

template <typename T> std::shared_ptr<TB2Object> createAt(xmlNode* element) {
    return T::Create(element, nullptr);
}

} // namespace

void registerEntityTypes(EntityFactory& factory) {
    // Players, balls and goals.
    factory.add("Player", createPlayer, OTYPE_PLAYER);
    factory.add("GolfBall", createGolfBall, OTYPE_GOLF_BALL);
    factory.add("GolfHole", createAt<TGolfHole>, OTYPE_GOLF_HOLE);
    factory.add("RoundTarget", createAt<TRoundTarget>, OTYPE_ROUND_TARGET);
    factory.add("StartingPoint", createAt<TStartingPoint>, OTYPE_STARTING_POINT);
    // Props, terrain and scenery.
    factory.add<TGroundEdges>("GroundEdges", OTYPE_GROUND_EDGES);
    factory.add<TWater>("Water", OTYPE_WATER);
    factory.add<TBall>("Ball", OTYPE_BALL);
    factory.add<TCube>("Cube", OTYPE_CUBE);
    factory.add<TSpikeBall>("SpikeBall", OTYPE_SPIKE_BALL);
    factory.add<TDomino>("Domino", OTYPE_DOMINO);
    factory.add<TAnvil>("Anvil", OTYPE_ANVIL);
    // Mechanisms, fields and triggers.
    factory.add<TTriggerButton>("triggerButton", OTYPE_TRIGGER_BUTTON);
    factory.add<TSpecialField>("SpecialField", OTYPE_SPECIAL_FIELD);
    factory.add<TMagneticField>("MagneticField", OTYPE_MAGNETIC_FIELD);
    factory.add<TChain>("Chain", OTYPE_CHAIN);
    factory.add<TWind>("Wind", OTYPE_WIND);
    factory.add<TPortal>("Portal", OTYPE_PORTAL);
    factory.add<TTeleporter>("Teleporter", OTYPE_TELEPORTER);
    // Creatures.
}
