/*
 * Sets up a flying creature from data and leaves its movement to the TSteerer base. The
 * constructor fills two tables of pointers, `parts` for the life cycle and `props` for steering,
 * that refer to the bird's own property members, so the shared code reads its values without
 * knowing the concrete type. Create puts a new bird in a static list and Remove takes it out
 * again. Init may draw a colour, which has to happen before the common setup runs.
 */
#include "creatures/bird.hpp"

#include "creatures/creature_registry.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "shell/core/random.hpp"

// Fixed for every bird: these are constants and not properties, so no single bird can differ in
// them. Designated initialisers must follow the member order of SteererRules.
const SteererRules TBird::RULES = {
    .nodeName = "Bird",
    .kind = OTYPE_BIRD,
    .machineNumber = 4,
    .aquatic = false,
    .rayCastLength = 4.5f,
    .chaseDivisor = 3.5f,
    .blockedTurnMin = 500,
    .blockedTurnMax = 1500,
    .randomTurnMin = 250,
    .randomTurnMax = 1500,
    .randomTurnGapMax = 6000,
    .cruiseTimeMax = 3500,
    .jumpReflexionMs = 400.0f,
    .takeOffSpeed = 6.0f,
};

namespace {

// Positional, in the member order of CreatureBaseDefaults: shoot factor 1, splash factor 0.8, no
// buoyancy, fixed rotation on. The zero shift lets the body box take the whole skin frame, so a
// frame 40 pixels wide at scaling 1 gives a half width of 20.
const CreatureBaseDefaults BIRD_BASE_DEFAULTS = {
    250, 1.0f, 0.2f, 0.25f, 0.0f, 0.0f, 1.0f, 0.8f, 0.0f, 0, 0, 1, b2Vec2(0.0f, 0.0f)};

} // namespace

// The lower bound of respawnTime is -1 because Reset reads -1 as death without respawn. The
// apneaTime of 6000 is in milliseconds, the time the drowning timer allows under water.
TBird::TBird()
    : TSteerer(RULES), force(this, 26.0f, 0.0f, 1024.0f, "force", localisedText("force")),
      speed(this, 11.0f, 0.0f, 1000.0f, "speed", localisedText("speed")),
      steeringForce(this, 2.0f, 0.0f, 360.0f, "steeringForce", localisedText("steeringForce")),
      surfaceJump(this, 4.0f, 0.0f, 10.0f, "surfaceJump", localisedText("surfaceJump")),
      verticalJump(this, 60.0f, 0.0f, 1000.0f, "verticalJump", localisedText("verticalJump")),
      horizontalJump(this, 35.0f, 0.0f, 1000.0f, "horizontalJump", localisedText("horizontalJump")),
      apneaTime(this, 6000.0f, 0.0f, 60000.0f, "apneaTime", localisedText("apneaTime")),
      sensorSize(this, 8.0f, 0.0f, 32.0f, "sensorSize", localisedText("sensorSize")),
      obstacleSensorSize(this, 4.0f, 0.0f, 32.0f, "obstacleSensorSize", localisedText("obstacleSensorSize")),
      birdSkin(this, "Default", "birdSkin", localisedText("bird")),
      dangerSens(this, 2, 0, 3, "dangerSens", localisedText("dangerSens")),
      respawnTime(this, 2000, -1, 100000, "respawnTime", localisedText("respawnTime")),
      lifeEmitterName(this, "Spawn", "lifeEmitterName", "[E] " + localisedText("lifeEmitter")),
      lifeParticleName(this, "Feather", "lifeParticleName", "[P] " + localisedText("lifeParticle")),
      deathEmitterName(this, "Hypno", "deathEmitterName", "[E] " + localisedText("deathEmitter")),
      deathParticleName(this, "Skull", "deathParticleName", "[P] " + localisedText("deathParticle")),
      dustParticleSettings(this, "Dust", "dustParticle", localisedText("dustParticle")),
      tchipAudio1(this, "Tchip1", 0.75f, SOUND_EFFECT, 0.75f, 1.5f, "tchip1Audio",
                  localisedText("tchipAudio")),
      tchipAudio2(this, "Tchip2", 0.75f, SOUND_EFFECT, 0.75f, 1.5f, "tchip2Audio",
                  localisedText("tchipAudio")),
      tchipAudio3(this, "Tchip3", 0.75f, SOUND_EFFECT, 0.75f, 1.5f, "tchip3Audio",
                  localisedText("tchipAudio")),
      tchipAudio4(this, "Tchip4", 0.75f, SOUND_EFFECT, 0.75f, 1.5f, "tchip4Audio",
                  localisedText("tchipAudio")),
      hitAudio(this, "Hit", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "hitAudio", localisedText("hitAudio")),
      pickAudio(this, "Pick", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "pickAudio", localisedText("pickAudio")),
      lifeAudio(this, "Spawn", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "lifeAudio", localisedText("lifeAudio")),
      deathAudio(this, "Death", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "deathAudio", localisedText("death")) {
    // Leaves forceEnable and airDamping alone; they keep what the TEnemyType constructor gave
    // them.
    redefaultBase(BIRD_BASE_DEFAULTS);
    // Positional, in the order of Parts; swapping two entries of the same type still compiles.
    // `parts.rays` is passed back in because the assignment replaces the whole struct and would
    // otherwise empty the list of rays.
    parts = {&birdSkin,        &respawnTime,      &apneaTime,        &dangerSens,
             &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
             &lifeAudio,       &deathAudio,       parts.rays};
    props.force = &force;
    props.speed = &speed;
    props.steeringForce = &steeringForce;
    props.surfaceJump = &surfaceJump;
    props.verticalJump = &verticalJump;
    props.horizontalJump = &horizontalJump;
    props.sensorSize = &sensorSize;
    props.obstacleSensorSize = &obstacleSensorSize;
    props.dustParticleSettings = &dustParticleSettings;
    props.chirps = {&tchipAudio1, &tchipAudio2, &tchipAudio3, &tchipAudio4};
}

std::shared_ptr<TBird> TBird::Create(xmlNode* element, const b2Vec2* position) {
    // Comes before any bird exists, since the respawn tween finds its methods by name.
    registerCreatureTypes();
    if (!element && !position) return nullptr;
    // The callback dereferences `position`, so it may run only when a position was given.
    auto bird = createEntity<TBird>(element, [position](TBird& b) { b.placeAt(*position); });
    if (bird) birdList().append(bird);
    return bird;
}

EntityList<TBird>& TBird::birdList() {
    static EntityList<TBird> list;
    return list;
}

// Values 0 and 4 share the default branch, so with five equally likely draws black comes up in 2
// of 5 and each other colour in 1 of 5.
const char* TBird::colourOfDraw(int draw) {
    switch (draw) {
    case 1:
        return "Red Bird";
    case 2:
        return "Blue Bird";
    case 3:
        return "Green Bird";
    default:
        return "Black Bird";
    }
}

// A later Init finds the drawn name where "Default" was, so the condition fails and the bird keeps
// its colour.
int TBird::Init() {
    // A bird whose file gives no colour draws one at its first Init, which becomes the skin's
    // default too; a colour read from the file is the designer's and is kept (and saved).
    if (birdSkin.defaultSkinName == "Default" && birdSkin.skinName() == "Default")
        birdSkin.Init(colourOfDraw(randomInt(0, 4)));
    return initSteerer();
}

// releaseRemoved comes last and no member is touched after it, which matters if the list held the
// last reference to this bird.
void TBird::Remove() {
    removeCreature();
    birdList().remove(this);
    birdList().releaseRemoved();
}

void TBird::inspectObject() {
    inspectCreature({&force, &speed, &steeringForce, &surfaceJump, &verticalJump, &horizontalJump, &apneaTime,
                     &sensorSize, &obstacleSensorSize, &dangerSens, &respawnTime},
                    {&birdSkin, &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
                     &dustParticleSettings},
                    {&tchipAudio1, &tchipAudio2, &tchipAudio3, &tchipAudio4, &pickAudio, &hitAudio,
                     &lifeAudio, &deathAudio});
}
