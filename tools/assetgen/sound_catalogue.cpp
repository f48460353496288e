/*
 * Binds sound names to their recipes and turns a recipe's raw output into finished samples.
 * Building the specs only looks up names and stores closures; no sound is computed until
 * synthesize calls make. Each closure seeds its own generator from the name, so a sound does not
 * depend on which others were made before it. The loop flag travels from the table into the spec
 * and decides whether synthesize may touch the ends of the buffer.
 */
#include "sound_catalogue.hpp"

#include "embedded_names.hpp"
#include "rng.hpp"
#include "sounds.hpp"
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {
namespace {

using Recipe = Buffer (*)(Rng&);

struct Entry {
    Recipe recipe;
    bool loop;
};

// The table is built on the first call and shared afterwards. Keys must match the embedded stems
// exactly, including case, as in "Invalidation".
const std::map<std::string, Entry>& recipes() {
    static const std::map<std::string, Entry> table = {
        {"accelerator", {soundAccelerator, true}},
        {"ambiantForest", {soundAmbiantForest, true}},
        {"anvilHit", {soundAnvilHit, false}},
        {"blank", {soundBlank, false}},
        {"blip", {soundBlip, true}},
        {"blipWrite", {soundBlipWrite, false}},
        {"bush", {soundBush, false}},
        {"chain", {soundChain, false}},
        {"chainBreak", {soundChainBreak, false}},
        {"clic", {soundClic, false}},
        {"closing", {soundClosing, false}},
        {"crateFalling", {soundCrateFalling, false}},
        {"crik", {soundCrik, false}},
        {"crunch", {soundCrunch, false}},
        {"death", {soundDeath, false}},
        {"domino", {soundDomino, false}},
        {"hardSplash", {soundHardSplash, false}},
        {"hit", {soundHit, false}},
        {"Invalidation", {soundInvalidation, false}},
        {"jump", {soundJump, false}},
        {"jumper", {soundJumper, false}},
        {"jumpOut", {soundJumpOut, false}},
        {"kling", {soundKling, false}},
        {"leap", {soundLeap, false}},
        {"leapUnderwater", {soundLeapUnderwater, false}},
        {"life", {soundLife, false}},
        {"looseJingle", {soundLooseJingle, false}},
        {"magneticField", {soundMagneticField, true}},
        {"mediumSplash", {soundMediumSplash, false}},
        {"metalHit", {soundMetalHit, false}},
        {"opening", {soundOpening, false}},
        {"pick", {soundPick, false}},
        {"portal", {soundPortal, false}},
        {"portalGolfBall", {soundPortalGolfBall, false}},
        {"putter", {soundPutter, false}},
        {"rockCollapse", {soundRockCollapse, false}},
        {"rockFalling", {soundRockFalling, false}},
        {"roundBumper", {soundRoundBumper, false}},
        {"roundBumperLight", {soundRoundBumperLight, false}},
        {"roundBumperMedium", {soundRoundBumperMedium, false}},
        {"sluggish", {soundSluggish, true}},
        {"smallSplash", {soundSmallSplash, false}},
        {"smoch", {soundSmoch, false}},
        {"spawn", {soundSpawn, false}},
        {"stick", {soundStick, false}},
        {"swin", {soundSwin, false}},
        {"swinBack", {soundSwinBack, false}},
        {"swingHit", {soundSwingHit, false}},
        {"swingMaxHit", {soundSwingMaxHit, false}},
        {"tap", {soundTap, false}},
        {"tchip1", {soundTchip1, false}},
        {"tchip2", {soundTchip2, false}},
        {"tchip3", {soundTchip3, false}},
        {"tchip4", {soundTchip4, false}},
        {"teleportIn", {soundTeleportIn, false}},
        {"teleportOut", {soundTeleportOut, false}},
        {"ting", {soundTing, false}},
        {"treadmill", {soundTreadmill, true}},
        {"trig", {soundTrig, false}},
        {"unstick", {soundUnstick, false}},
        {"validation", {soundValidation, false}},
        {"waterfall", {soundWaterfall, true}},
        {"wind", {soundWind, true}},
        {"winJingle", {soundWinJingle, false}},
        {"woodDestruction", {soundWoodDestruction, false}},
        {"wup", {soundWup, false}},
    };
    return table;
}

} // namespace

// The result follows the order of embeddedSoundStems, not that of the map. A stem without a recipe
// is skipped, and reported only if the caller passed a list.
std::vector<SoundSpec> embeddedSoundSpecs(std::vector<std::string>* missing) {
    std::vector<SoundSpec> out;
    for (const auto& stem : embeddedSoundStems()) {
        auto it = recipes().find(stem);
        if (it == recipes().end()) {
            if (missing) missing->push_back(stem);
            continue;
        }
        const Recipe recipe = it->second.recipe;
        // The closure copies the function pointer and the stem, so it stays valid after this loop
        // has ended.
        out.push_back(SoundSpec{stem, it->second.loop, [recipe, stem] {
                                    // A fresh generator per call makes repeated calls to make
                                    // start from the same random state.
                                    Rng rng(seedOf(stem.c_str(), 0x50D));
                                    return recipe(rng);
                                }});
    }
    return out;
}

// Loops skip the trimming and fading, since silence or a ramp at the ends would be heard at every
// repeat; the gain applies to both kinds.
std::vector<float> synthesize(const SoundSpec& spec) {
    std::vector<float> b = spec.make();
    if (!spec.loop) {
        // Drop the inaudible tail, then soften both ends so a one-shot never starts or stops
        // with a click; a few milliseconds of silence in front keep the codec's ringing of the
        // first transient off the first sample.
        b.insert(b.begin(), samplesFor(0.004), 0.0f);
        std::size_t end = b.size();
        while (end > 0 && std::fabs(b[end - 1]) < 1e-4f) --end;
        // Keeps 10 ms after the last audible sample and at least 50 ms in all. A silent buffer
        // leaves end at 0 and becomes 50 ms of zeros. The minimum also keeps b.size() - lead below
        // from wrapping round.
        b.resize(std::max<std::size_t>(end + samplesFor(0.01), samplesFor(0.05)), 0.0f);
        const std::size_t lead = samplesFor(0.004);
        // The fade-in takes 2 ms after the lead. The 12 ms fade-out is 2 ms longer than the kept
        // tail, so it also reaches the last bit of audible sound.
        const std::size_t in = std::min(b.size() - lead, samplesFor(0.002)), out = std::min(b.size(), samplesFor(0.012));
        for (std::size_t i = 0; i < in; ++i) b[lead + i] *= static_cast<float>(i) / in;
        for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
    }
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    // Scales quiet sounds up and loud ones down to the same peak: 0.5 gives a gain of 1.78. Near
    // silence is left alone, because dividing by its peak would blow it up.
    if (peak > 1e-6f) {
        const float gain = 0.89f / peak;
        for (float& v : b) v *= gain;
    }
    return b;
}

} // namespace assetgen
