/*
 * Sets up a slow walker on top of TWalker, which supplies the walking itself. RULES switches off
 * jumping, fleeing and resting, and the constructor matches this by leaving the jump slots of
 * props and the ray list empty. Creation and removal keep the shared snailList up to date.
 */
#include "creatures/snail.hpp"

#include "creatures/creature_registry.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"

// With walksWithoutRest set, the rest draws run from 0 to -1, an empty range, and highestJumpDraw
// is 0 because jumps is false. Changing one of these flags means giving its range real values too.
// The snail chases balls but does not eat them: neutralisesShotBalls is set instead of
// eatsShotBalls.
const WalkerRules TSnail::RULES = {
    .nodeName = "Snail",
    .kind = OTYPE_SNAIL,
    .machineNumber = 1,
    .chasesBalls = true,
    .eatsShotBalls = false,
    .neutralisesShotBalls = true,
    .scoresWhenCaught = false,
    .jumps = false,
    .fleesPlayers = false,
    .fleesBalls = false,
    .handlesContactsWhileDead = true,
    .clearsWallsOnEnable = false,
    .walksWithoutRest = true,
    .pauseReflexionMs = 1000.0f,
    .walkReflexionMs = 1000.0f,
    .highestJumpDraw = 0,
    .lowestRestDraw = 0,
    .highestRestDraw = -1,
    .flyTorqueDivisor = 2.5f,
    .spinsInWater = true,
    .pauseFrames = {0.0f, 0.0f},
    .walkFrames = {0.0f, 4.99f},
    .swimFrames = {0.0f, 0.0f},
};

namespace {

// Filled by position, in the field order of CreatureBaseDefaults. Unlike the fish, the snail has a
// non-zero vector in the last place.
const CreatureBaseDefaults SNAIL_BASE_DEFAULTS = {
    500, 0.35f, 0.12f, 0.0f, 0.2f, 0.1f, 0.6f, 0.89f, 4.2f, 4, 4, 0, b2Vec2(10.0f, 0.0f)};

} // namespace

TSnail::TSnail()
    : TWalker(RULES), direction(this, 0, -1, 1, "direction", "[D] " + localisedText("direction")),
      force(this, 200.0f, 0.0f, 1024.0f, "force", localisedText("force")),
      speed(this, 2.0f, 0.0f, 32.0f, "speed", localisedText("speed")),
      slopeMultiplicator(this, 2.0f, 0.0f, 10.0f, "slopeMultiplicator", localisedText("slopeMultiplicator")),
      maxAngleStep(this, 25.0f, 0.0f, 360.0f, "maxAngleStep", localisedText("maxAngleStep")),
      apneaTime(this, 10000.0f, 0.0f, 60000.0f, "apneaTime", localisedText("apneaTime")),
      snailSkin(this, "Snail", "snailSkin", localisedText("snail")),
      dangerSens(this, 2, 0, 3, "dangerSens", localisedText("dangerSens")),
      respawnTime(this, 2000, -1, 100000, "respawnTime", localisedText("respawnTime")),
      lifeEmitterName(this, "Spawn", "lifeEmitterName", "[E] " + localisedText("lifeEmitter")),
      lifeParticleName(this, "Leaf", "lifeParticleName", "[P] " + localisedText("lifeParticle")),
      deathEmitterName(this, "Hypno", "deathEmitterName", "[E] " + localisedText("deathEmitter")),
      deathParticleName(this, "Skull", "deathParticleName", "[P] " + localisedText("deathParticle")),
      dustParticleSettings(this, "Dust", "dustParticle", localisedText("dustParticle")),
      slugAudio(this, "Sluggish", 0.38f, SOUND_EFFECT, 1.0f, 1.0f, "slugAudio", localisedText("slugAudio")),
      hitAudio(this, "Wup", 0.55f, SOUND_EFFECT, 0.75f, 1.5f, "hitAudio", localisedText("hitAudio")),
      lifeAudio(this, "Spawn", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "lifeAudio", localisedText("lifeAudio")),
      deathAudio(this, "Death", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "deathAudio", localisedText("death")) {
    redefaultBase(SNAIL_BASE_DEFAULTS);
    // The last entry is the ray list. It is deliberately empty here, where the rabbit passes
    // parts.rays back in, so the snail has no feelers.
    parts = {&snailSkin,
             &respawnTime,
             &apneaTime,
             &dangerSens,
             &lifeEmitterName,
             &lifeParticleName,
             &deathEmitterName,
             &deathParticleName,
             &lifeAudio,
             &deathAudio,
             {}};
    // The order is that of the rabbit's props: the null entries six and seven are verticalJump and
    // horizontalJump, and entry nine is jumpAudio. Setting jumps in RULES would therefore also
    // need properties in these slots.
    props = {&direction,    &force,  &speed,     &slopeMultiplicator,
             &maxAngleStep, nullptr, nullptr,    &dustParticleSettings,
             nullptr,       nullptr, &slugAudio, &hitAudio};
}

std::shared_ptr<TSnail> TSnail::Create(xmlNode* element, const b2Vec2* position) {
    registerCreatureTypes();
    // One source is enough, and without any there is nothing to build, so the caller gets null and
    // must check for it.
    if (!element && !position) return nullptr;
    auto snail = createEntity<TSnail>(element, [position](TSnail& b) { b.placeAt(*position); });
    // A failed creation is not listed, so the list receives no null entry.
    if (snail) snailList().append(snail);
    return snail;
}

EntityList<TSnail>& TSnail::snailList() {
    // Built on the first call and shared by Create and Remove from then on.
    static EntityList<TSnail> list;
    return list;
}

int TSnail::Init() {
    return initWalker();
}

void TSnail::Remove() {
    // The creature is taken down while the list still refers to it; releaseRemoved comes last
    // because it may drop the last reference.
    removeCreature();
    snailList().remove(this);
    snailList().releaseRemoved();
}

void TSnail::inspectObject() {
    inspectCreature({&direction, &force, &speed, &slopeMultiplicator, &maxAngleStep, &apneaTime, &dangerSens,
                     &respawnTime},
                    {&snailSkin, &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
                     &dustParticleSettings},
                    {&slugAudio, &hitAudio, &lifeAudio, &deathAudio});
}
