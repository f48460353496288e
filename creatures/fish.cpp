/*
 * Sets up a swimming creature on top of TSteerer, which supplies the behaviour. RULES fixes the
 * traits common to the kind, while the constructor creates the tunable properties with their
 * defaults and hands their addresses to the base through parts and props, so the base can read
 * them without knowing TFish. Create builds a fish and adds it to the shared list, and Remove
 * takes it out again.
 */
#include "creatures/fish.hpp"

#include "creatures/creature_registry.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"

// The aquatic flag makes TSteerer cruise while swimming and drift while in the air, and adds
// topRay to the rays in use. Turn lengths and gaps are in milliseconds: a random turn starts 2000
// to 5000 after it is drawn and lasts 250 to 1750. With chaseDivisor 1 the pull towards a ball
// uses the full force.
const SteererRules TFish::RULES = {
    .nodeName = "Fish",
    .kind = OTYPE_FISH,
    .machineNumber = 3,
    .aquatic = true,
    .rayCastLength = 4.0f,
    .chaseDivisor = 1.0f,
    .blockedTurnMin = 750,
    .blockedTurnMax = 1750,
    .randomTurnMin = 250,
    .randomTurnMax = 1750,
    .randomTurnGapMax = 5000,
    .cruiseTimeMax = 2000,
    .jumpReflexionMs = 2500.0f,
    .takeOffSpeed = 18.0f,
};

namespace {

// Filled by position, so the values must stay in the field order of CreatureBaseDefaults.
const CreatureBaseDefaults FISH_BASE_DEFAULTS = {
    1500, 1.0f, 0.0f, 0.25f, 0.25f, 0.25f, 1.0f, 0.8f, 0.0f, 0, 0, 1, b2Vec2(0.0f, 0.0f)};

} // namespace

TFish::TFish()
    : TSteerer(RULES), force(this, 10.0f, 0.0f, 1024.0f, "force", localisedText("force")),
      speed(this, 7.0f, 0.0f, 1000.0f, "speed", localisedText("speed")),
      steeringForce(this, 2.0f, 0.0f, 360.0f, "steeringForce", localisedText("steeringForce")),
      surfaceJump(this, 4.0f, 0.0f, 10.0f, "surfaceJump", localisedText("surfaceJump")),
      verticalJump(this, 60.0f, 0.0f, 1000.0f, "verticalJump", localisedText("verticalJump")),
      horizontalJump(this, 45.0f, 0.0f, 1000.0f, "horizontalJump", localisedText("horizontalJump")),
      apneaTime(this, 15000.0f, 0.0f, 60000.0f, "apneaTime", localisedText("apneaTime")),
      sensorSize(this, 7.0f, 0.0f, 32.0f, "sensorSize", localisedText("sensorSize")),
      obstacleSensorSize(this, 4.0f, 0.0f, 32.0f, "obstacleSensorSize", localisedText("obstacleSensorSize")),
      fishSkin(this, "Fish", "fishSkin", localisedText("fish")),
      dangerSens(this, 2, 0, 3, "dangerSens", localisedText("dangerSens")),
      respawnTime(this, 2000, -1, 100000, "respawnTime", localisedText("respawnTime")),
      lifeEmitterName(this, "Spawn", "lifeEmitterName", "[E] " + localisedText("lifeEmitter")),
      lifeParticleName(this, "Pearl", "lifeParticleName", "[P] " + localisedText("lifeParticle")),
      deathEmitterName(this, "Hypno", "deathEmitterName", "[E] " + localisedText("deathEmitter")),
      deathParticleName(this, "Skull", "deathParticleName", "[P] " + localisedText("deathParticle")),
      dustParticleSettings(this, "Dust", "dustParticle", localisedText("dustParticle")),
      jumpAudio(this, "JumpOut", 0.7f, SOUND_EFFECT, 0.9f, 1.5f, "jumpAudio", localisedText("jumpAudio")),
      hitAudio(this, "Smoch", 0.7f, SOUND_EFFECT, 0.75f, 1.5f, "hitAudio", localisedText("hitAudio")),
      lifeAudio(this, "Spawn", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "lifeAudio", localisedText("lifeAudio")),
      deathAudio(this, "Death", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "deathAudio", localisedText("death")) {
    redefaultBase(FISH_BASE_DEFAULTS);
    // This assignment replaces parts as a whole, so the ray list filled by the TSteerer
    // constructor is passed back in as the last entry.
    parts = {&fishSkin,        &respawnTime,      &apneaTime,        &dangerSens,
             &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
             &lifeAudio,       &deathAudio,       parts.rays};
    // Set one by one, which leaves props.chirps untouched; Jump calls sing only for creatures that
    // are not aquatic.
    props.force = &force;
    props.speed = &speed;
    props.steeringForce = &steeringForce;
    props.surfaceJump = &surfaceJump;
    props.verticalJump = &verticalJump;
    props.horizontalJump = &horizontalJump;
    props.sensorSize = &sensorSize;
    props.obstacleSensorSize = &obstacleSensorSize;
    props.dustParticleSettings = &dustParticleSettings;
    props.jumpAudio = &jumpAudio;
    props.knockAudio = &hitAudio;
}

std::shared_ptr<TFish> TFish::Create(xmlNode* element, const b2Vec2* position) {
    registerCreatureTypes();
    if (!element && !position) return nullptr;
    // The lambda dereferences position, so it may run only when a position was given; with an
    // element alone the pointer can be null.
    auto fish = createEntity<TFish>(element, [position](TFish& f) { f.placeAt(*position); });
    if (fish) fishList().append(fish);
    return fish;
}

EntityList<TFish>& TFish::fishList() {
    static EntityList<TFish> list;
    return list;
}

int TFish::Init() {
    return initSteerer();
}

void TFish::Remove() {
    // The list is released last because it may hold the last reference to this fish, so no member
    // may be used afterwards.
    removeCreature();
    fishList().remove(this);
    fishList().releaseRemoved();
}

void TFish::inspectObject() {
    inspectCreature({&force, &speed, &steeringForce, &surfaceJump, &verticalJump, &horizontalJump, &apneaTime,
                     &sensorSize, &obstacleSensorSize, &dangerSens, &respawnTime},
                    {&fishSkin, &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName,
                     &dustParticleSettings},
                    {&jumpAudio, &hitAudio, &lifeAudio, &deathAudio});
}
