/*
 * Declares the entry points that render the built-in sounds into sample buffers. Each function
 * takes the random generator by reference and hands back a Buffer by value, so the caller owns the
 * samples and prepares no output argument. The building blocks, such as tones, noise, filters and
 * envelopes, come from synth.hpp. Since the functions share one signature, they can sit side by
 * side in a table of function pointers.
 */
#pragma once
// The recipes of the built-in sounds, one function per sound file.

#include "synth.hpp"

namespace assetgen {

// The generator is not const because drawing from it moves its state on. When one Rng is passed to
// several recipes in turn, the order of the calls and the number of values drawn decide what noise
// the later ones get.
Buffer soundAccelerator(Rng& rng);
Buffer soundAmbiantForest(Rng& rng);
Buffer soundAnvilHit(Rng& rng);
Buffer soundBlank(Rng& rng);
Buffer soundBlip(Rng& rng);
Buffer soundBlipWrite(Rng& rng);
Buffer soundBush(Rng& rng);
Buffer soundChain(Rng& rng);
Buffer soundChainBreak(Rng& rng);
Buffer soundClic(Rng& rng);
Buffer soundClosing(Rng& rng);
Buffer soundCrateFalling(Rng& rng);
Buffer soundCrik(Rng& rng);
Buffer soundCrunch(Rng& rng);
Buffer soundDeath(Rng& rng);
Buffer soundDomino(Rng& rng);
Buffer soundHardSplash(Rng& rng);
Buffer soundMediumSplash(Rng& rng);
Buffer soundSmallSplash(Rng& rng);
Buffer soundHit(Rng& rng);
Buffer soundInvalidation(Rng& rng);
Buffer soundJump(Rng& rng);
Buffer soundJumper(Rng& rng);
Buffer soundJumpOut(Rng& rng);
Buffer soundKling(Rng& rng);
Buffer soundLeap(Rng& rng);
Buffer soundLeapUnderwater(Rng& rng);
Buffer soundLife(Rng& rng);
Buffer soundLooseJingle(Rng& rng);
Buffer soundMagneticField(Rng& rng);
Buffer soundMetalHit(Rng& rng);
Buffer soundOpening(Rng& rng);
Buffer soundPick(Rng& rng);
Buffer soundPortal(Rng& rng);
Buffer soundPortalGolfBall(Rng& rng);
Buffer soundPutter(Rng& rng);
Buffer soundRockCollapse(Rng& rng);
Buffer soundRockFalling(Rng& rng);
Buffer soundRoundBumper(Rng& rng);
Buffer soundRoundBumperLight(Rng& rng);
Buffer soundRoundBumperMedium(Rng& rng);
Buffer soundSluggish(Rng& rng);
Buffer soundSmoch(Rng& rng);
Buffer soundSpawn(Rng& rng);
Buffer soundStick(Rng& rng);
Buffer soundSwin(Rng& rng);
Buffer soundSwinBack(Rng& rng);
Buffer soundSwingHit(Rng& rng);
Buffer soundSwingMaxHit(Rng& rng);
Buffer soundTap(Rng& rng);
Buffer soundTchip1(Rng& rng);
Buffer soundTchip2(Rng& rng);
Buffer soundTchip3(Rng& rng);
Buffer soundTchip4(Rng& rng);
Buffer soundTeleportIn(Rng& rng);
Buffer soundTeleportOut(Rng& rng);
Buffer soundTing(Rng& rng);
Buffer soundTreadmill(Rng& rng);
Buffer soundTrig(Rng& rng);
Buffer soundUnstick(Rng& rng);
Buffer soundValidation(Rng& rng);
Buffer soundWaterfall(Rng& rng);
Buffer soundWind(Rng& rng);
Buffer soundWinJingle(Rng& rng);
Buffer soundWoodDestruction(Rng& rng);
Buffer soundWup(Rng& rng);

} // namespace assetgen
