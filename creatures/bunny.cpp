/*
 * Configures a walking creature and hands it to the TWalker base, which moves it. The constructor
 * gives the shared code pointers to the bunny's properties through `parts` and `props`, while
 * RULES holds the choices that are the same for every bunny. A bunny enters the static list in
 * Create and leaves it in Remove, and Init adds nothing to the walker's setup.
 */
#include "creatures/bunny.hpp"

#include "creatures/creature_registry.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"

// The frame ranges end just below a whole number: cut down to whole frames, 0 to 1.99 gives frames
// 0 and 1, and 1 to 4.99 gives frames 1 to 4. An end of 5 could reach one frame too many. The jump
// and rest draws do not overlap, with 2 as the highest jump and 3 to 5 for rest.
const WalkerRules TBunny::RULES = {
    .nodeName = "Bunny",
    .kind = OTYPE_BUNNY,
    .machineNumber = 2,
    .chasesBalls = true,
    .eatsShotBalls = true,
    .neutralisesShotBalls = false,
    .scoresWhenCaught = false,
    .jumps = true,
    .fleesPlayers = true,
    .fleesBalls = false,
    .handlesContactsWhileDead = false,
    .clearsWallsOnEnable = true,
    .walksWithoutRest = false,
    .pauseReflexionMs = 400.0f,
    .walkReflexionMs = 500.0f,
    .highestJumpDraw = 2,
    .lowestRestDraw = 3,
    .highestRestDraw = 5,
    .flyTorqueDivisor = 5.0f,
    .spinsInWater = false,
    .pauseFrames = {0.0f, 1.99f},
    .walkFrames = {1.0f, 4.99f},
    .swimFrames = {1.0f, 4.99f},
};

// Positional like the struct. The shift of 10 makes the body narrower than the picture: a frame 50
// pixels wide at scaling 1 gives a half width of (50 - 10) / 2 = 20, while the height stays full.
// Unlike the bird, the bunny may rotate and has a buoyancy force of 8.
const CreatureBaseDefaults TBunny::BASE_DEFAULTS = {
    320, 0.4f, 0.15f, 0.0f, 0.2f, 0.1f, 0.7f, 0.75f, 8.0f, 5, 5, 0, b2Vec2(10.0f, 0.0f)};

// The base is constructed first, so `parts` and `props` already exist when the body below fills
// them. They keep addresses of members, so they are valid only for this object at its present
// place in memory.
TBunny::TBunny()
    : TWalker(RULES), direction(this, 0, -1, 1, "direction", "[D] " + localisedText("direction")),
      force(this, 256.0f, 0.0f, 1024.0f, "force", localisedText("force")),
      speed(this, 6.0f, 0.0f, 32.0f, "speed", localisedText("speed")),
      slopeMultiplicator(this, 2.0f, 0.0f, 10.0f, "slopeMultiplicator", localisedText("slopeMultiplicator")),
      maxAngleStep(this, 25.0f, 0.0f, 360.0f, "maxAngleStep", localisedText("maxAngleStep")),
      verticalJump(this, 100.0f, 0.0f, 1000.0f, "verticalJump", localisedText("verticalJump")),
      horizontalJump(this, 50.0f, 0.0f, 1000.0f, "horizontalJump", localisedText("horizontalJump")),
      apneaTime(this, 10000.0f, 0.0f, 60000.0f, "apneaTime", localisedText("apneaTime")),
      bunnySkin(this, "Bunny", "bunnySkin", localisedText("bunny")),
      dangerSens(this, 2, 0, 3, "dangerSens", localisedText("dangerSens")),
      respawnTime(this, 2000, -1, 100000, "respawnTime", localisedText("respawnTime")),
      lifeEmitterName(this, "Hypno", "lifeEmitterName", "[E] " + localisedText("lifeEmitter")),
      lifeParticleName(this, "Carrot", "lifeParticleName", "[P] " + localisedText("lifeParticle")),
      deathEmitterName(this, "Hypno", "deathEmitterName", "[E] " + localisedText("deathEmitter")),
      deathParticleName(this, "Skull", "deathParticleName", "[P] " + localisedText("deathParticle")),
      dustParticleSettings(this, "Dust", "dustParticle", localisedText("dustParticle")),
      jumpAudio(this, "Jump", 0.7f, SOUND_EFFECT, 0.875f, 1.25f, "jumpAudio", localisedText("jumpAudio")),
      crunchAudio(this, "Crunch", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "crunchAudio",
                  localisedText("crunchAudio")),
      lifeAudio(this, "Spawn", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "lifeAudio", localisedText("lifeAudio")),
      deathAudio(this, "Death", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "deathAudio", localisedText("death")) {
    redefaultBase(BASE_DEFAULTS);
    // The existing rays go back in as the last entry, so this assignment does not drop them.
    parts = {&bunnySkin,       &respawnTime,      &apneaTime,        &dangerSens,
             &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
             &lifeAudio,       &deathAudio,       parts.rays};
    // Also positional. The last two slots are null because the bunny supplies no property for
    // them.
    props = {&direction,    &force,        &speed,          &slopeMultiplicator,
             &maxAngleStep, &verticalJump, &horizontalJump, &dustParticleSettings,
             &jumpAudio,    &crunchAudio,  nullptr,         nullptr};
}

std::shared_ptr<TBunny> TBunny::Create(xmlNode* element, const b2Vec2* position) {
    registerCreatureTypes();
    // Without an element or a position there is nothing to build from, so the result is null and
    // the list stays as it was.
    if (!element && !position) return nullptr;
    auto bunny = createEntity<TBunny>(element, [position](TBunny& b) { b.placeAt(*position); });
    if (bunny) bunnyList().append(bunny);
    return bunny;
}

EntityList<TBunny>& TBunny::bunnyList() {
    // Constructed on the first call, so it is ready however early another source file asks for it.
    static EntityList<TBunny> list;
    return list;
}

int TBunny::Init() {
    return initWalker();
}

// The body, effects and machine go while the list still has its entry; the entry is released last,
// after the final use of `this`.
void TBunny::Remove() {
    removeCreature();
    bunnyList().remove(this);
    bunnyList().releaseRemoved();
}

void TBunny::inspectObject() {
    inspectCreature({&direction, &force, &speed, &slopeMultiplicator, &maxAngleStep, &horizontalJump,
                     &apneaTime, &verticalJump, &dangerSens, &respawnTime},
                    {&bunnySkin, &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
                     &dustParticleSettings},
                    {&jumpAudio, &crunchAudio, &lifeAudio, &deathAudio});
}
