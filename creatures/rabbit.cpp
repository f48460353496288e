/*
 * Sets up a TWalker that plays one of two parts, chosen by captureMode. An ordinary rabbit costs
 * whoever touches it a stroke; the quarry of a capture game starts raised above its position, gets
 * its own platform, scores for a team and is left out of the saved level. Create hands the flag to
 * the constructor through pendingCaptureMode, because the mode must be known before the element or
 * position is applied. The platform lives in boundBody and boundShape, which the build, release
 * and recreate methods share.
 */
#include "creatures/rabbit.hpp"

#include "creatures/bunny.hpp"
#include "creatures/creature_registry.hpp"
#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "players/golf_ball_type.hpp"
#include "players/player_type.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/tiles/tile_set.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <array>

namespace {

/// Tile size used for the platform when the level has no tile set, pixels.
constexpr float kFallbackTilePx = 32.0f;

// The capture flag of the rabbit being created: the constructor takes it, so it holds before the
// element or position is used.
int pendingCaptureMode = 0;

} // namespace

// The two rest draws are both 5, which leaves a range of one value. The scoresWhenCaught flag
// belongs with the caught override below, which hands out the strokes and points.
const WalkerRules TRabbit::RULES = {
    .nodeName = "Rabbit",
    .kind = OTYPE_RABBIT,
    .machineNumber = 2,
    .chasesBalls = false,
    .eatsShotBalls = false,
    .neutralisesShotBalls = false,
    .scoresWhenCaught = true,
    .jumps = true,
    .fleesPlayers = true,
    .fleesBalls = true,
    .handlesContactsWhileDead = false,
    .clearsWallsOnEnable = true,
    .walksWithoutRest = false,
    .pauseReflexionMs = 400.0f,
    .walkReflexionMs = 500.0f,
    .highestJumpDraw = 3,
    .lowestRestDraw = 5,
    .highestRestDraw = 5,
    .flyTorqueDivisor = 5.0f,
    .spinsInWater = false,
    .pauseFrames = {0.0f, 1.99f},
    .walkFrames = {1.0f, 4.99f},
    .swimFrames = {1.0f, 4.99f},
};

// The skin property carries the key bunnySkin although the member is rabbitSkin, so a search for
// the member's name does not find the key.
TRabbit::TRabbit()
    : TWalker(RULES), direction(this, 0, -1, 1, "direction", "[D] " + localisedText("direction")),
      force(this, 256.0f, 0.0f, 1024.0f, "force", localisedText("force")),
      speed(this, 6.0f, 0.0f, 32.0f, "speed", localisedText("speed")),
      slopeMultiplicator(this, 2.0f, 0.0f, 10.0f, "slopeMultiplicator", localisedText("slopeMultiplicator")),
      maxAngleStep(this, 25.0f, 0.0f, 360.0f, "maxAngleStep", localisedText("maxAngleStep")),
      verticalJump(this, 120.0f, 0.0f, 1000.0f, "verticalJump", localisedText("verticalJump")),
      horizontalJump(this, 50.0f, 0.0f, 1000.0f, "horizontalJump", localisedText("horizontalJump")),
      apneaTime(this, 10000.0f, 0.0f, 60000.0f, "apneaTime", localisedText("apneaTime")),
      rabbitSkin(this, "Golden Bunny", "bunnySkin", localisedText("bunny")),
      dangerSens(this, 2, 0, 3, "dangerSens", "[DS] " + localisedText("dangerSens")),
      respawnTime(this, 2000, -1, 100000, "respawnTime", localisedText("respawnTime")),
      lifeEmitterName(this, "Hypno", "lifeEmitterName", "[E] " + localisedText("lifeEmitter")),
      lifeParticleName(this, "Carrot", "lifeParticleName", "[P] " + localisedText("lifeParticle")),
      deathEmitterName(this, "Hypno", "deathEmitterName", "[E] " + localisedText("deathEmitter")),
      deathParticleName(this, "Skull", "deathParticleName", "[P] " + localisedText("deathParticle")),
      dustParticleSettings(this, "Dust", "dustParticle", localisedText("dustParticle")),
      jumpAudio(this, "Jump", 0.7f, SOUND_EFFECT, 0.875f, 1.25f, "jumpAudio", localisedText("jumpAudio")),
      lifeAudio(this, "Spawn", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "lifeAudio", localisedText("lifeAudio")),
      deathAudio(this, "Death", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "deathAudio", localisedText("death")) {
    // The flag is taken and cleared at once, so a rabbit constructed later by another route starts
    // with mode 0.
    captureMode = pendingCaptureMode;
    pendingCaptureMode = 0;
    redefaultBase(TBunny::BASE_DEFAULTS);
    // Since parts is replaced as a whole, parts.rays is passed back in to keep what the base
    // constructor left there.
    parts = {&rabbitSkin,      &respawnTime,      &apneaTime,        &dangerSens,
             &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
             &lifeAudio,       &deathAudio,       parts.rays};
    // Also filled by position. The last two slots are those where TSnail puts slugAudio and
    // hitAudio; a rabbit has neither sound, so they stay null.
    props = {&direction,    &force,        &speed,          &slopeMultiplicator,
             &maxAngleStep, &verticalJump, &horizontalJump, &dustParticleSettings,
             &jumpAudio,    nullptr,       nullptr,         nullptr};
}

std::shared_ptr<TRabbit> TRabbit::Create(xmlNode* element, const b2Vec2* position, int capture) {
    registerCreatureTypes();
    // Leaving here, before the flag is set, means a refused call cannot mark the next rabbit as a
    // quarry.
    if (!element && !position) return nullptr;
    pendingCaptureMode = capture;
    auto rabbit = createEntity<TRabbit>(element, [position](TRabbit& r) { r.placeAt(*position); });
    // The constructor has normally cleared the flag already; this covers a creation that ended
    // before a rabbit was constructed.
    pendingCaptureMode = 0;
    if (rabbit) rabbitList().append(rabbit);
    return rabbit;
}

EntityList<TRabbit>& TRabbit::rabbitList() {
    static EntityList<TRabbit> list;
    return list;
}

int TRabbit::Init() {
    // The quarry starts fully opaque, whatever opacity its creation gave it.
    if (captureMode == 1) opacity.Set(1.0f);
    return initWalker();
}

// Pixel y grows downwards, so subtracting the skin height lifts the quarry: with Pos y 200 and a
// skin 32 high it starts at 168. The height is taken without scaling, a missing skin counts as 0,
// and Pos itself is not changed.
b2Vec2 TRabbit::startPositionPx() {
    b2Vec2 position = Pos.Get();
    if (captureMode == 1) {
        const std::shared_ptr<TSkin> skin = rabbitSkin.Get();
        position.y -= skin ? static_cast<float>(skin->Height) : 0.0f;
    }
    return position;
}

// Builds the quarry's ledge around Pos, not around the raised start position. It is three tiles
// wide: with 32 pixel tiles it runs from 48 to -48 in x, at an offset of 16 in y.
void TRabbit::buildExtraBodies() {
    if (captureMode != 1) return;
    const TLayer* layer = entityContext().mainLayer;
    // Both sizes must be positive, or both fall back: a tile set of 64 by 0 gives 32 by 32, so the
    // ledge never shrinks to a point.
    const bool tiles = layer && layer->TileSet && layer->TileSet->TileW > 0 && layer->TileSet->TileH > 0;
    const float tileW = tiles ? static_cast<float>(layer->TileSet->TileW) : kFallbackTilePx;
    const float tileH = tiles ? static_cast<float>(layer->TileSet->TileH) : kFallbackTilePx;
    const std::array<b2Vec2, 2> ledge = {b2Vec2(1.5f * tileW, tileH / 2.0f),
                                         b2Vec2(-1.5f * tileW, tileH / 2.0f)};
    createEdgeShape(this, boundBody, boundBodyDef, boundShape, boundShapeDef, Pos.Get(), 0.0f, ledge, 0, 0.0f,
                    0.5f, 0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF);
}

// Destruction goes through the world's queue, because Box2D does not allow a body to be destroyed
// during a step.
void TRabbit::releaseExtraBodies() {
    if (boundBody) {
        if (PhysicsWorld* world = PhysicsWorld::main(); world && boundBody->GetWorld() == &world->world()) {
            // SetEnabled is not allowed on a locked world either, so during a step the body stays
            // enabled until the queue removes it.
            if (!world->world().IsLocked()) boundBody->SetEnabled(false);
            world->destructionQueue().addBody(boundBody);
        }
    }
    // Cleared even when nothing was queued, so no stale pointer remains and recreateExtraBodies
    // can build again.
    boundBody = nullptr;
    boundShape = nullptr;
}

// Rebuilds the ledge from the definitions kept since buildExtraBodies. An existing boundBody ends
// the call, so there is at most one ledge per rabbit.
void TRabbit::recreateExtraBodies() {
    if (captureMode != 1 || boundBody) return;
    PhysicsWorld* world = PhysicsWorld::main();
    if (!world) return;
    boundBody = world->world().CreateBody(&boundBodyDef);
    boundShape = boundShapeDef.createFixtures(boundBody);
}

// Returns true only for a new contact with a player or with a ball somebody has shot. Contacts
// that merely persist are ignored, so one lasting touch counts once. In capture mode a shot ball
// brings 3 points and a touch 1, and then everything respawns; otherwise the shooter or player
// gets one stroke.
bool TRabbit::caught(const ContactPoint& point, TB2Object* other) {
    if (point.State != e_contactAdded || !other) return false;
    const bool capture = captureMode == 1;
    if (auto* ball = dynamic_cast<TGolfBallType*>(other)) {
        const int shooter = ball->touchedByPlayer;
        // A ball that belongs to nobody passes without a catch, as there is no one to credit or
        // charge.
        if (shooter == 0) return false;
        if (capture) {
            TPlayerType::addParTeam(shooter, SHOT_CATCH_POINTS);
            TGolfBallType::respawnAllGolfBall();
            TPlayerType::respawnAllPlayer();
        } else {
            TPlayerType::addPar(shooter, 1);
            ball->Reset();
        }
    } else if (auto* player = dynamic_cast<TPlayerType*>(other)) {
        if (capture) {
            TPlayerType::addParTeam(player->getNumber(), TOUCH_CATCH_POINTS);
            TGolfBallType::respawnAllGolfBall();
            TPlayerType::respawnAllPlayer();
        } else {
            TPlayerType::addPar(player->getNumber(), 1);
            // An invulnerable player still pays the stroke but is not sent back.
            if (!player->isInvulnerable()) player->Reset();
        }
    } else {
        return false;
    }
    // Caught: dead at once, so no other contact of this step counts.
    Reset();
    // Set after Reset, so the rabbit counts as dead whatever Reset leaves in the field.
    death = 1;
    return true;
}

void TRabbit::Remove() {
    removeCreature();
    rabbitList().remove(this);
    rabbitList().releaseRemoved();
}

void TRabbit::saveToXML(xmlNode* parent) {
    if (captureMode == 1) return;
    TWalker::saveToXML(parent);
}

void TRabbit::inspectObject() {
    inspectCreature({&direction, &force, &speed, &slopeMultiplicator, &maxAngleStep, &horizontalJump,
                     &apneaTime, &verticalJump, &dangerSens, &respawnTime},
                    {&rabbitSkin, &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
                     &dustParticleSettings},
                    {&jumpAudio, &lifeAudio, &deathAudio});
}
