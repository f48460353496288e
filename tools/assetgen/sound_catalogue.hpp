#pragma once
// The built-in sounds: what each one is and how it is synthesised.

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// Sample rate of every generated sound.
inline constexpr int kSampleRate = 44100;

/// One sound: its file stem, whether it loops, and its synthesiser (mono samples in -1..1).
struct SoundSpec {
    std::string stem;
    bool loop = false;
    std::function<std::vector<float>()> make;
};

/// The 66 embedded sounds in registration order; stems without a synthesiser go to `missing`.
std::vector<SoundSpec> embeddedSoundSpecs(std::vector<std::string>* missing = nullptr);

/// Runs a sound's synthesiser and masters the result (peak at most 0.89, no DC offset at the
/// ends of one-shot sounds).
std::vector<float> synthesize(const SoundSpec& spec);

} // namespace assetgen
