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
#include "players/level_box.hpp"
#include "players/level_settings.hpp"
#include "players/player_type.hpp"
#include "players/round_target.hpp"
#include "players/starting_point.hpp"
#include "mechanisms/trigger_button.hpp"
#include "props/audio_emitter.hpp"
#include "props/ground_edges.hpp"
#include "props/particles_emitter.hpp"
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
    factory.add("LevelSettings", createAt<TLevelSettings>, OTYPE_LEVEL_SETTINGS);
    factory.add("LevelBox", createAt<TLevelBox>, OTYPE_LEVEL_BOX);
    // Props, terrain and scenery.
    factory.add<TGroundEdges>("GroundEdges", OTYPE_GROUND_EDGES);
    factory.add<TWater>("Water", OTYPE_WATER);
    factory.add<TBall>("Ball", OTYPE_BALL);
    factory.add<TCube>("Cube", OTYPE_CUBE);
    factory.add<TSpikeBall>("SpikeBall", OTYPE_SPIKE_BALL);
    factory.add<TDomino>("Domino", OTYPE_DOMINO);
    factory.add<TAnvil>("Anvil", OTYPE_ANVIL);
    factory.add("ParticlesEmitter", createAt<TParticlesEmitter>, OTYPE_PARTICLES_EMITTER);
    factory.add("AudioEmitter", createAt<TAudioEmitter>, OTYPE_AUDIO_EMITTER);
    // Mechanisms, fields and triggers.
    factory.add<TTriggerButton>("triggerButton", OTYPE_TRIGGER_BUTTON);
    // Creatures.
}
