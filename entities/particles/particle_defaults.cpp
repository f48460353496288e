/*
 * Builds the built-in emitter and particle presets in code and hands them to the two editors,
 * which act as registries looked up by name. Each preset starts as a record from `getDefault`, has
 * only its differing fields changed, and is then passed to `add`, so any field not set here
 * follows the defaults. Families of similar presets come from small factory functions whose result
 * the caller may still adjust before registering it. Value triples read as start, end and variance
 * over a particle's or emitter's life. The group functions share no state except the registries
 * and the loading bar, and `createDefaultParticles` runs them in turn.
 */
#include "entities/particles/particle_defaults.hpp"

#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/emitter_settings.hpp"
#include "entities/entity_context.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/particles/particle_settings.hpp"
#include "shell/core/loading_progress.hpp"

#include <memory>

namespace {

using EmitterPreset = std::shared_ptr<TEmitterSettings>;
using ParticlePreset = std::shared_ptr<TParticleSettings>;

// Relies on `getDefault` handing out a separate record per call, because the name and the later
// settings are written straight through the returned pointer. With one shared record, each new
// preset would overwrite the one before it.
EmitterPreset emitter(const char* name) {
    EmitterPreset e = TEmitterSettings::getDefault();
    e->name = name;
    return e;
}

// Particle counterpart of `emitter`, with the same need for a separate record per call. Fields
// that a preset leaves alone, such as the skin of "Dust" or the blue channel of "Faeries", come
// from these defaults, so a change to the defaults also changes the presets here.
ParticlePreset particle(const char* name) {
    ParticlePreset p = TParticleSettings::getDefault();
    p->name = name;
    return p;
}

// Colour channels of the many presets whose particles keep their image's own colours.
void whiteColour(TParticleSettings& p) {
    // The end value of 0 is not meant as a fade to black: each preset that calls this also sets
    // `lockColor` to 1, which keeps the start colour. A new caller has to do the same or use
    // `greyColour(p, 255, 255)`.
    p.redColor.setValues(255, 0);
    p.greenColor.setValues(255, 0);
    p.blueColor.setValues(255, 0);
}

// All three channels get the same start and end, so the shade stays neutral while it changes;
// "Smoke" goes from dark 60 to white 255. A preset that wants one constant grey sets `lockColor`
// and passes a placeholder end, as "WMist" does with 200 and 0.
void greyColour(TParticleSettings& p, float start, float end) {
    p.redColor.setValues(start, end);
    p.greenColor.setValues(start, end);
    p.blueColor.setValues(start, end);
}

// Registers a preset, flagged built-in, and advances the loading bar unless told not to.
void add(const EmitterPreset& e, bool advance = true) {
    // Marks the preset as not belonging to the level. `saveParticles` deletes the level's
    // particles file when both writers report nothing to save, so a built-in without this mark
    // could end up in that file.
    e->doNotSave = 1;
    TEmitterEditor::getInstance().addNewNamedObject(e, e->name, 1);
    if (advance) addLoadingProgress(0.5f);
}

// Chosen over the emitter version by the pointer type alone, so the two kinds go to separate
// registries and may share a name: "Golf Tray", "Fire", "Splash", "Smoke", "Tiny Smoke" and
// "WMist" exist as both. The preset must be complete and named before the call, since the name is
// read here as its key.
void add(const ParticlePreset& p, bool advance = true) {
    p->doNotSave = 1;
    TParticleEditor::getInstance().addNewNamedObject(p, p->name, 1);
    if (advance) addLoadingProgress(0.5f);
}

// Emitters that release all their particles at once around their position.
EmitterPreset burstEmitter(const char* name, float lifeTime, float angleRandom) {
    EmitterPreset e = emitter(name);
    // The quantity is left at its default, so a caller that needs a certain number of particles
    // sets it afterwards, as "Spawn" does with 12.
    e->lifeTime = lifeTime;
    e->tweenType = 0;
    e->lockAngle = 1;
    e->lockXPosition = 1;
    e->lockYPosition = 1;
    e->explosion = 1;
    e->angleRandom = angleRandom;
    return e;
}

// "Big Instant Dust" and "Instant Dust" differ only by their skin and frame.
ParticlePreset instantDust(const char* name, float frame) {
    ParticlePreset p = particle(name);
    p->lockAngle = 1;
    p->lockSpeed = 1;
    p->lockGravity = 1;
    p->lifeTime = 1800;
    p->lifeTimeVariance = 800;
    p->layer = 3;
    // The frame is an index into the preset's skin, so the two must be changed together. Frame 6
    // of "Big Instant Dust" refers to the skin its caller sets after this returns, while frame 16
    // of "Instant Dust" refers to the default skin.
    p->Frame.setValues(frame, 0);
    p->speed.setValues(0, 0, 0.4f);
    p->angle.setValues(100, 0, 100);
    // The dust swells from scale 1.4 to 2.4 while its alpha falls from 0.85 to 0, so it thins out
    // instead of vanishing at full strength.
    p->angleRandom.setValues(0, 0, -15);
    p->alpha.setValues(0.85f, 0);
    p->xScale.setValues(1.4f, 2.4f, 0.4f);
    greyColour(*p, 255, 180);
    p->gravity.setValues(-0.1f, 0, -0.1f);
    return p;
}

// Sparks and chips thrown out in every direction: "Spark", "Swing Spark", "Block".
ParticlePreset spark(const char* name, int blend, float frame, float speed, float speedVariance) {
    ParticlePreset p = particle(name);
    p->layer = 4;
    p->blend = blend;
    // Only the variance is set; the base lifetime stays at the default, so changing that default
    // also changes how long sparks last.
    p->lifeTimeVariance = 200;
    p->lockAlpha = 1;
    p->lockColor = 1;
    p->lockGravity = 1;
    p->angle.setValues(0, 0, 180);
    whiteColour(*p);
    p->Frame.setValues(frame, 0);
    p->speed.setValues(speed, 0, speedVariance).setCurve(2, 0);
    p->xScale.setValues(0.75f, 0, 0.5f);
    p->alpha.setValues(0.65f, 0);
    return p;
}

// Like `spark` with frame 40, but tinted and falling. The gravity is left unlocked and grows from
// 0 to 0.2, and since y points down a positive value pulls the chip downwards after its first
// outward throw.
ParticlePreset rock(const char* name, float red, float green, float blue) {
    ParticlePreset p = particle(name);
    p->layer = 4;
    p->blend = 4;
    // Puts the rock into the mask list of layer 4 as well, so a black silhouette is drawn beneath
    // it. The masks of a layer are drawn before all its particles, so a rock's silhouette does not
    // cover its neighbours.
    p->drawMask = 1;
    p->lifeTime = 1100;
    p->lifeTimeVariance = 200;
    p->lockAlpha = 1;
    p->lockColor = 1;
    p->angle.setValues(0, 0, 180);
    p->redColor.setValues(red, 0);
    p->greenColor.setValues(green, 0);
    p->blueColor.setValues(blue, 0);
    p->Frame.setValues(40, 0);
    p->speed.setValues(1.8f, 0, 0.8f).setCurve(2, 0);
    p->xScale.setValues(1.5f, 0, 0.5f);
    p->gravity.setValues(0, 0.2f);
    return p;
}

// Light things thrown up that flutter as they slow down: "Feather", "Leaf", "Pearl".
ParticlePreset flutter(const char* name, float frame, float speed, float scale, float scaleVariance) {
    ParticlePreset p = particle(name);
    p->layer = 2;
    p->blend = 1;
    p->lifeTime = 1400;
    p->lifeTimeVariance = 600;
    p->lockAlpha = 1;
    p->lockColor = 1;
    p->angle.setValues(0, -180, 20);
    p->angleRandom.setValues(0, 0, -20);
    whiteColour(*p);
    p->Frame.setValues(frame, 0);
    // Speed eases down to 0.5 and not to 0, so the piece keeps moving until its lifetime ends.
    // Gravity is not set here: "Pearl" uses this function directly and keeps the default, while
    // `fallingFlutter` adds a downward pull.
    p->speed.setValues(speed, 0.5f, 1.2f).setCurve(2, 0);
    p->xScale.setValues(scale, 0, scaleVariance);
    return p;
}

// Feathers and leaves drift down as they flutter.
ParticlePreset fallingFlutter(const char* name, float frame, float scale) {
    ParticlePreset p = flutter(name, frame, 2, scale, 0.5f);
    p->gravity.setValues(0, 0.05f);
    return p;
}

// Heavier than `flutter`: the downward pull grows to 0.25 against 0.05 for feathers and leaves.
// Layer and blend are not set, so wood is drawn with the defaults for both.
ParticlePreset woodChunk(const char* name, float frame, float scale) {
    ParticlePreset p = particle(name);
    p->lifeTime = 1400;
    p->lifeTimeVariance = 800;
    p->lockAlpha = 1;
    p->lockColor = 1;
    p->selfOriented = 1;
    p->angle.setValues(90, -90, 180);
    p->angleRandom.setValues(0, 0, -20);
    whiteColour(*p);
    p->Frame.setValues(frame, 0);
    p->gravity.setValues(0, 0.25f);
    p->speed.setValues(1.5f, 0.5f, 1.2f).setCurve(2, 0);
    p->xScale.setValues(scale, 0, 0.6f);
    return p;
}

// Slow glowing streaks: "Strip", "Small Strip".
ParticlePreset strip(const char* name, float red, float green, float blue, float yStart, float yEnd,
                     float yVariance) {
    ParticlePreset p = particle(name);
    p->layer = 3;
    p->blend = 4;
    p->setSkin("Particles 64");
    p->lifeTime = 5500;
    p->lifeTimeVariance = 1000;
    p->lockColor = 1;
    // Frees the vertical scale from the horizontal one. These are the only presets that give
    // `yScale` values of its own, and that is what stretches them: "Strip" grows from 1 to 3.2 in
    // height while its width stays between 0.25 and 0.4, before variance.
    p->lockSize = 0;
    p->lockGravity = 1;
    p->lockSpeed = 1;
    p->lockAngle = 1;
    p->redColor.setValues(red, 0);
    p->greenColor.setValues(green, 0);
    p->blueColor.setValues(blue, 0);
    p->Frame.setValues(19, 0);
    // With `pingPong` the value travels to its end and back towards its start, so the streak fades
    // in from 0 to 0.38 and out again. Without it the streak would be at its brightest when its
    // lifetime ends.
    p->alpha.setValues(0, 0.38f).pingPong = 1;
    p->xScale.setValues(0.25f, 0.4f, 0.1f).pingPong = 1;
    p->yScale.setValues(yStart, yEnd, yVariance);
    return p;
}

// The "Fire" particle is coloured by its channels, moving from orange-red (235, 40, 0) to a duller
// (160, 60, 60) as it shrinks and fades. "Fire 2" has the same timing and motion but keeps its
// image's own colours, is somewhat larger and adds a mask; it has no emitter of the same name
// here.
void golfTrayAndFire() {
    EmitterPreset golfTray = emitter("Golf Tray");
    golfTray->quantity = 20;
    add(golfTray);

    ParticlePreset golfTrayParticle = particle("Golf Tray");
    golfTrayParticle->lifeTime = 2000;
    golfTrayParticle->blend = 4;
    golfTrayParticle->lockAngle = 1;
    golfTrayParticle->Frame.setValues(3, 0);
    golfTrayParticle->xScale.setValues(0.5f, 0);
    greyColour(*golfTrayParticle, 255, 145);
    add(golfTrayParticle);

    EmitterPreset fire = emitter("Fire");
    fire->quantity = 24;
    fire->Arc.setValues(20, 20);
    add(fire);

    ParticlePreset fireParticle = particle("Fire");
    fireParticle->lifeTime = 2000;
    fireParticle->lifeTimeVariance = 1300;
    fireParticle->layer = 2;
    fireParticle->blend = 4;
    fireParticle->setSkin("Particles 64");
    fireParticle->Frame.setValues(4, 0);
    fireParticle->speed.setValues(0, 0.6f, 0.3f);
    fireParticle->angle.setValues(0, 0, 20);
    fireParticle->alpha.setValues(1, 0, 0.4f);
    fireParticle->xScale.setValues(0.4f, 0.1f, 0.25f).setCurve(0, 3);
    fireParticle->redColor.setValues(235, 160, 20);
    fireParticle->greenColor.setValues(40, 60, 20);
    fireParticle->blueColor.setValues(0, 60);
    add(fireParticle);

    ParticlePreset fire2 = particle("Fire 2");
    fire2->lifeTime = 2000;
    fire2->lifeTimeVariance = 1300;
    fire2->layer = 2;
    fire2->blend = 4;
    fire2->lockColor = 1;
    fire2->drawMask = 1;
    fire2->Frame.setValues(62, 0);
    fire2->speed.setValues(0, 0.6f, 0.3f);
    fire2->angle.setValues(0, 0, 20);
    fire2->alpha.setValues(1, 0, 0.4f);
    whiteColour(*fire2);
    fire2->xScale.setValues(0.68f, 0.15f, 0.32f).setCurve(0, 3);
    add(fire2);
}

void splashSmokeAndMist() {
    EmitterPreset splash = emitter("Splash");
    splash->quantity = 2;
    splash->lifeTime = 450;
    add(splash);

    ParticlePreset splashParticle = particle("Splash");
    splashParticle->lifeTime = 700;
    splashParticle->lockAngle = 1;
    // The only preset that unlocks the frame, because its image is an animation: frames 0 to 15,
    // sixteen in all, play within the 700 ms lifetime. Presets that leave the lock alone pass an
    // end frame of 0, which is not an animation target.
    splashParticle->lockFrame = 0;
    splashParticle->lockColor = 1;
    splashParticle->lockGravity = 1;
    splashParticle->lockSpeed = 1;
    splashParticle->layer = 3;
    splashParticle->blend = 4;
    splashParticle->setSkin("Splash");
    splashParticle->Frame.setValues(0, 15);
    splashParticle->xScale.setValues(0.65f, 0.65f, 0.2f);
    splashParticle->alpha.setValues(1, 0.4f);
    splashParticle->redColor.setValues(140, 0);
    splashParticle->greenColor.setValues(190, 0);
    splashParticle->blueColor.setValues(255, 0);
    add(splashParticle);

    EmitterPreset smoke = emitter("Smoke");
    smoke->quantity = 40;
    smoke->quantityVariance = 20;
    smoke->Arc.setValues(30, 0);
    add(smoke);

    EmitterPreset tinySmoke = emitter("Tiny Smoke");
    tinySmoke->quantity = 20;
    tinySmoke->quantityVariance = 20;
    tinySmoke->Arc.setValues(12, 0);
    add(tinySmoke);

    EmitterPreset burst = emitter("Burst");
    burst->quantity = 120;
    burst->quantityVariance = 20;
    burst->Arc.setValues(30, 0);
    add(burst);

    ParticlePreset smokeParticle = particle("Smoke");
    smokeParticle->lifeTime = 3000;
    smokeParticle->layer = 2;
    smokeParticle->blend = 1;
    smokeParticle->selfOriented = 1;
    smokeParticle->Frame.setValues(33, 0);
    smokeParticle->xScale.setValues(1, 0, 0.5f);
    greyColour(*smokeParticle, 60, 255);
    // The smoke starts at rest and speeds up to 4 while its direction turns by 270 degrees, so it
    // curls outwards instead of leaving in a straight line.
    smokeParticle->speed.setValues(0, 4);
    smokeParticle->angle.setValues(0, 270, 180);
    add(smokeParticle);

    EmitterPreset mist = emitter("WMist");
    mist->quantityVariance = 5;
    mist->lockAngle = 1;
    mist->lockXPosition = 1;
    mist->lockYPosition = 1;
    // Start and end are both 0 and only the variance is 2, so the mist appears scattered by a
    // small amount around the emitter's position and the emitter itself does not travel.
    mist->X.setValues(0, 0, 2);
    mist->Y.setValues(0, 0, 2);
    mist->Arc.setValues(30, 0);
    add(mist);

    ParticlePreset mistParticle = particle("WMist");
    mistParticle->lifeTime = 2000;
    mistParticle->lockAngle = 1;
    mistParticle->lockColor = 1;
    mistParticle->layer = 3;
    mistParticle->blend = 4;
    mistParticle->Frame.setValues(30, 0);
    mistParticle->speed.setValues(0.2f, 0.3f, 0.2f);
    mistParticle->xScale.setValues(0.1f, 1.5f, 0.35f);
    greyColour(*mistParticle, 200, 0);
    add(mistParticle);
}

void dustAndRings() {
    ParticlePreset dust = particle("Dust");
    dust->lockAngle = 1;
    dust->layer = 3;
    dust->lifeTime = 2000;
    dust->lifeTimeVariance = 1000;
    dust->Frame.setValues(30, 0);
    dust->speed.setValues(0, 0, 0.3f);
    dust->angle.setValues(100, 0, 100);
    dust->xScale.setValues(0.3f, 1.85f, 0.2f);
    dust->alpha.setValues(0.9f, 0);
    greyColour(*dust, 205, 100);
    // A very weak downward pull, growing only to 0.003, against 0.2 for rocks. Even small changes
    // here show over the lifetime of about two seconds.
    dust->gravity.setValues(0, 0.003f);
    add(dust);

    ParticlePreset bigDust = instantDust("Big Instant Dust", 6);
    bigDust->setSkin("Particles 64");
    add(bigDust);
    add(instantDust("Instant Dust", 16));

    EmitterPreset ring = emitter("Ring");
    ring->tweenType = 0;
    ring->quantity = 80;
    ring->explosion = 1;
    ring->lockXPosition = 1;
    ring->lockYPosition = 1;
    ring->angleRandom = 360;
    ring->Arc.setValues(0, 0, 90);
    ring->angle.setValues(0, 360);
    add(ring);

    // Covers a limited fan where "Ring" covers the full circle: the angle is locked at 45 with a
    // random part of 45, while "Ring" leaves it free to run from 0 to 360. The quantity stays at
    // the default instead of 80.
    EmitterPreset ringSwing = emitter("Ring Swing");
    ringSwing->tweenType = 0;
    ringSwing->explosion = 1;
    ringSwing->lockAngle = 1;
    ringSwing->lockXPosition = 1;
    ringSwing->lockYPosition = 1;
    ringSwing->angleRandom = 45;
    ringSwing->angle.setValues(45, 0);
    add(ringSwing);
}

void starsAndTeleports() {
    ParticlePreset star = particle("Star");
    star->layer = 2;
    star->blend = 1;
    star->lifeTime = 800;
    star->lifeTimeVariance = 500;
    star->lockAlpha = 1;
    star->lockColor = 1;
    star->selfOriented = 1;
    star->angle.setValues(0, 360, 90);
    whiteColour(*star);
    star->Frame.setValues(28, 0);
    star->speed.setValues(1.4f, 0, 0.2f).setCurve(2, 8);
    star->xScale.setValues(0.65f, 0, 0.5f);
    // Negative gravity lifts the star, because y points down. "Carrot" uses the same trick with a
    // weaker -0.1.
    star->gravity.setValues(0, -0.15f);
    add(star);

    ParticlePreset carrot = particle("Carrot");
    carrot->layer = 2;
    carrot->blend = 1;
    carrot->lifeTimeVariance = 400;
    carrot->lockAlpha = 1;
    carrot->lockColor = 1;
    carrot->angle.setValues(0, 0, 90);
    carrot->angleRandom.setValues(0, 20);
    whiteColour(*carrot);
    carrot->Frame.setValues(36, 0);
    carrot->speed.setValues(1.1f, 0.4f, 0.6f).setCurve(2, 0);
    carrot->xScale.setValues(0.9f, 0, 0.5f);
    carrot->gravity.setValues(0, -0.1f);
    add(carrot);

    // The loading bar does not advance after "Teleport".
    add(burstEmitter("Teleport", 100, 360), false);

    EmitterPreset dawn = burstEmitter("Dawn", 100, 360);
    dawn->X.setValues(0, 0, 16);
    dawn->Y.setValues(0, 0, 16);
    add(dawn);
}

void sparksAndChunks() {
    add(spark("Spark", 4, 12, 1.8f, 0.8f));

    // Starts as an ordinary spark and then replaces the angle set by the factory, halving its
    // variance from 180 to 90 so the sparks favour one side. The new values must come after the
    // `spark` call, or the factory's own would win.
    ParticlePreset swingSpark = spark("Swing Spark", 4, 12, 3, 1.5f);
    swingSpark->XSpawn = 24;
    swingSpark->YSpawn = 30;
    swingSpark->angle.setValues(0, -22.5f, 90);
    add(swingSpark);

    add(spark("Block", 1, 40, 1.8f, 0.8f));
    // The two rocks mirror each other's tint: red and blue swap between 255 and 100, and green
    // stays at 150.
    add(rock("Rock Orange", 255, 150, 100));
    add(rock("Rock Blue", 100, 150, 255));

    EmitterPreset spawn = burstEmitter("Spawn", 100, 480);
    spawn->quantity = 12;
    spawn->angle.setValues(0, 0, -20);
    add(spawn);

    add(fallingFlutter("Feather", 52, 0.9f));
    add(fallingFlutter("Leaf", 47, 0.65f));

    ParticlePreset bigChunk = woodChunk("Big Chunk of Wood", 42, 0.8f);
    bigChunk->setSkin("Particles 64");
    add(bigChunk);
    add(woodChunk("Chunk of Wood", 41, 1.4f));

    add(flutter("Pearl", 54, 1.5f, 0.4f, 0.4f));
}

void waterHypnoAndAuras() {
    EmitterPreset waterFloor = emitter("Water Floor");
    waterFloor->quantity = 5;
    waterFloor->lifeTime = 4000;
    waterFloor->lockXPosition = 1;
    waterFloor->lockYPosition = 1;
    waterFloor->lockAngle = 1;
    waterFloor->XRandom = 192;
    add(waterFloor);

    ParticlePreset bubbles = particle("Water Bubbles");
    bubbles->layer = 3;
    bubbles->lifeTime = 2000;
    bubbles->lifeTimeVariance = 300;
    bubbles->lockColor = 1;
    bubbles->selfOriented = 1;
    whiteColour(*bubbles);
    bubbles->Frame.setValues(25, 0);
    bubbles->speed.setValues(0, 1.3f);
    bubbles->xScale.setValues(0.32f, 0, 0.15f);
    add(bubbles);

    // Sets `tweenType` to 0 like the burst emitters but leaves `explosion` at its default; "Seed"
    // below does the same. Building either with `burstEmitter` would turn it into a single burst
    // and also lock its angle.
    EmitterPreset hypno = emitter("Hypno");
    hypno->lifeTime = 200;
    hypno->quantity = 14;
    hypno->tweenType = 0;
    hypno->lockXPosition = 1;
    hypno->lockYPosition = 1;
    hypno->XRandom = 10;
    hypno->angleRandom = 18;
    hypno->angle.setValues(0, 0, -10);
    add(hypno);

    ParticlePreset skull = particle("Skull");
    skull->layer = 4;
    skull->blend = 1;
    skull->lifeTime = 1800;
    skull->lifeTimeVariance = 1000;
    skull->lockColor = 1;
    skull->lockAlpha = 1;
    whiteColour(*skull);
    skull->angle.setValues(90, 15, -90).setCurve(1, 2);
    // Frame 4 here is not the picture "Fire" shows with its frame 4: that preset uses the
    // "Particles 64" skin, and this one keeps the default skin.
    skull->Frame.setValues(4, 0);
    skull->gravity.setValues(0, 0.03f);
    skull->speed.setValues(2, 1.5f, 1).setCurve(1, 2);
    skull->xScale.setValues(0.7f, 0, 0.3f).setCurve(0, 2);
    add(skull);

    EmitterPreset seed = emitter("Seed");
    seed->lifeTime = 900;
    seed->quantity = 60;
    seed->tweenType = 0;
    seed->lockXPosition = 1;
    seed->lockYPosition = 1;
    seed->XRandom = 16;
    seed->YRandom = 20;
    seed->angleRandom = 360;
    add(seed);

    EmitterPreset aura = emitter("Aura");
    aura->lifeTime = 5000;
    aura->quantity = 16;
    aura->lockXPosition = 1;
    aura->lockYPosition = 1;
    aura->lockAngle = 1;
    aura->XRandom = 20;
    add(aura);
}

// "Faeries" sets neither its frame nor its blue channel, so its image and part of its colour come
// straight from the default particle.
void glowsAndSmoke() {
    ParticlePreset faeries = particle("Faeries");
    faeries->layer = 3;
    faeries->blend = 4;
    faeries->lifeTime = 6500;
    faeries->lifeTimeVariance = 1000;
    faeries->lockColor = 1;
    faeries->lockGravity = 1;
    faeries->lockSpeed = 1;
    faeries->lockAngle = 1;
    faeries->redColor.setValues(255, 0, 64);
    faeries->greenColor.setValues(120, 0, 32);
    faeries->alpha.setValues(0, 1).pingPong = 1;
    faeries->speed.setValues(0.2f, 0.3f, 0.1f);
    faeries->xScale.setValues(0.15f, 0.1f, 0.05f);
    faeries->angleRandom.setValues(0, 0.1f);
    add(faeries);

    add(strip("Strip", 255, 120, 0, 1, 3.2f, 0.6f));
    add(strip("Small Strip", 120, 0, 255, 0.25f, 1, 0.4f));

    ParticlePreset life = particle("Life");
    life->layer = 4;
    life->blend = 4;
    life->setSkin("Particles 64");
    life->lifeTime = 1500;
    life->lifeTimeVariance = 1000;
    life->lockColor = 1;
    life->selfOriented = 1;
    whiteColour(*life);
    life->angle.setValues(0, 360, 180);
    life->Frame.setValues(11, 0);
    // Alpha rises from 0 to 1 while the scale shrinks from 0.9 to 0.05, so the particle appears
    // large and faint and ends as a small bright point.
    life->alpha.setValues(0, 1);
    life->gravity.setValues(0, -0.03f);
    life->speed.setValues(0, 0.7f, 1).setCurve(1, 2);
    life->xScale.setValues(0.9f, 0.05f, 0.55f).setCurve(1, 10);
    add(life);

    ParticlePreset shockRing = particle("Shock Ring");
    shockRing->layer = 3;
    shockRing->blend = 4;
    shockRing->lifeTime = 600;
    shockRing->lockAngle = 1;
    shockRing->lockColor = 1;
    shockRing->lockGravity = 1;
    shockRing->lockSpeed = 1;
    shockRing->selfOriented = 1;
    whiteColour(*shockRing);
    shockRing->Frame.setValues(7, 0);
    shockRing->alpha.setValues(0.75f, 0);
    // The ring grows to more than four times its size, from 0.35 to 1.6, in 600 ms while it fades
    // out. No scale variance is given, so rings started together stay the same size.
    shockRing->xScale.setValues(0.35f, 1.6f);
    add(shockRing);

    ParticlePreset tinySmoke = particle("Tiny Smoke");
    tinySmoke->lifeTime = 5000;
    // Layer 0 is drawn first, so this smoke stays behind the particles of the other layers. Its
    // emitter of the same name is registered earlier, in `splashSmokeAndMist`.
    tinySmoke->layer = 0;
    tinySmoke->selfOriented = 1;
    tinySmoke->lockGravity = 1;
    tinySmoke->lockAngle = 1;
    tinySmoke->Frame.setValues(30, 0);
    tinySmoke->speed.setValues(0, 0.3f, 0.2f);
    tinySmoke->alpha.setValues(0.24f, 0, 0.05f);
    tinySmoke->angle.setValues(120, 0, 120);
    tinySmoke->xScale.setValues(0.28f, 0.64f, 0.28f);
    greyColour(*tinySmoke, 170, 50);
    // The last preset: the loading bar is set to its end instead.
    add(tinySmoke, false);
}

} // namespace

// Registers 45 presets, 16 emitters and 29 particles. Nothing here checks whether a name is
// already taken, so a second call would submit all of them again. The built-ins have to be in
// place before `loadParticles` if a level without a readable particles file is to fall back on
// them.
void createDefaultParticles() {
    golfTrayAndFire();
    splashSmokeAndMist();
    dustAndRings();
    starsAndTeleports();
    sparksAndChunks();
    waterHypnoAndAuras();
    glowsAndSmoke();
    // Sets the bar outright because the steps do not add up to a full bar: 43 of the 45 presets
    // advance it by 0.5, which is 21.5 in total.
    setLoadingBar(100.0f);
}
