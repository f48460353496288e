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

#include "creatures/bird.hpp"
#include "creatures/bunny.hpp"
#include "creatures/fish.hpp"
#include "creatures/rabbit.hpp"
#include "creatures/snail.hpp"
#include "entities/object_kind.hpp"
#include "mechanisms/trigger_button.hpp"
#include "players/golf_ball_type.hpp"
#include "players/golf_hole.hpp"
#include "players/level_box.hpp"
#include "players/level_settings.hpp"
#include "players/player_type.hpp"
#include "players/portal_golf_ball.hpp"
#include "players/round_target.hpp"
#include "players/starting_point.hpp"
#include "menus/dialog_box.hpp"
#include "props/destructible_platform.hpp"
#include "props/fence.hpp"
#include "mechanisms/falling_platform.hpp"
#include "mechanisms/jumper.hpp"
#include "mechanisms/moving_block.hpp"
#include "mechanisms/one_side_platform.hpp"
#include "mechanisms/round_jumper.hpp"
#include "mechanisms/sticky_block.hpp"
#include "mechanisms/treadmill.hpp"
#include "mechanisms/trigger_button.hpp"
#include "mechanisms/chain.hpp"
#include "mechanisms/magnetic_field.hpp"
#include "mechanisms/portal.hpp"
#include "mechanisms/special_field.hpp"
#include "mechanisms/teleporter.hpp"
#include "mechanisms/wind.hpp"
#include "props/ground_edges.hpp"
#include "props/point_of_view.hpp"
#include "props/audio_emitter.hpp"
#include "props/particles_emitter.hpp"
#include "props/simple_prop.hpp"
#include "props/spiky_ground.hpp"
#include "props/super_sprite.hpp"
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

// The rabbit of a level file, and the quarry that replaces a golf hole in capture the rabbit.
std::shared_ptr<TB2Object> createRabbit(xmlNode* element) {
    return TRabbit::Create(element, nullptr, 0);
}

std::shared_ptr<TB2Object> createScoringRabbit(xmlNode* element) {
    return TRabbit::Create(element, nullptr, 1);
}

void makeScoringRabbitAt(const b2Vec2& positionPx) {
    TRabbit::Create(nullptr, &positionPx, 1);
}

} // namespace

void registerEntityTypes(EntityFactory& factory) {
    // Players, balls and goals.
    factory.add("Player", createPlayer, OTYPE_PLAYER);
    factory.add("GolfBall", createGolfBall, OTYPE_GOLF_BALL);
    factory.add("GolfHole", createAt<TGolfHole>, OTYPE_GOLF_HOLE).createInCaptureMode = createScoringRabbit;
    factory.add("RoundTarget", createAt<TRoundTarget>, OTYPE_ROUND_TARGET);
    factory.add("StartingPoint", createAt<TStartingPoint>, OTYPE_STARTING_POINT);
    factory.add("PortalGolfBall", createAt<TPortalGolfBall>, OTYPE_PORTAL_GOLF_BALL);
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
    factory.add<TFence>("Fence", OTYPE_FENCE);
    factory.add<TSpikyGround>("SpikyGround", OTYPE_SPIKY_GROUND);
    factory.add<TDestructiblePlatform>("DestructiblePlatform", OTYPE_DESTRUCTIBLE_PLATFORM);
    factory.add<TSuperSprite>("SuperSprite", OTYPE_SUPER_SPRITE);
    factory.add<TPointOfView>("PointOfView", OTYPE_POINT_OF_VIEW);
    factory.add("DialogBox", createAt<TDialogBox>, OTYPE_DIALOG_BOX);
    factory.add("ParticlesEmitter", createAt<TParticlesEmitter>, OTYPE_PARTICLES_EMITTER);
    factory.add("AudioEmitter", createAt<TAudioEmitter>, OTYPE_AUDIO_EMITTER);
    // Mechanisms, fields and triggers.
    factory.add<TTriggerButton>("triggerButton", OTYPE_TRIGGER_BUTTON);
    factory.add<TKillBlock>("KillBlock", OTYPE_KILL_BLOCK);
    factory.add<TPushBlock>("PushBlock", OTYPE_PUSH_BLOCK);
    factory.add<TStickyBlock>("StickyBlock", OTYPE_STICKY_BLOCK);
    factory.add<TTreadMill>("Treadmill", OTYPE_TREADMILL);
    factory.add<TFallingPlatform>("FallingPlatform", OTYPE_FALLING_PLATFORM);
    factory.add<TOneSidePlatform>("OneSidePlatform", OTYPE_ONE_SIDE_PLATFORM);
    factory.add<TJumper>("Jumper", OTYPE_JUMPER);
    factory.add<TRoundJumper>("RoundJumper", OTYPE_ROUND_JUMPER);
    factory.add<TSpecialField>("SpecialField", OTYPE_SPECIAL_FIELD);
    factory.add<TMagneticField>("MagneticField", OTYPE_MAGNETIC_FIELD);
    factory.add<TChain>("Chain", OTYPE_CHAIN);
    factory.add<TWind>("Wind", OTYPE_WIND);
    factory.add<TPortal>("Portal", OTYPE_PORTAL);
    factory.add<TTeleporter>("Teleporter", OTYPE_TELEPORTER);
    // Creatures.
    factory.add("Bunny", createAt<TBunny>, OTYPE_BUNNY);
    factory.add("Snail", createAt<TSnail>, OTYPE_SNAIL);
    factory.add("Rabbit", createRabbit, OTYPE_RABBIT);
    factory.add("Bird", createAt<TBird>, OTYPE_BIRD);
    factory.add("Fish", createAt<TFish>, OTYPE_FISH);
    TStartingPoint::setCaptureRabbitMaker(makeScoringRabbitAt);
}
