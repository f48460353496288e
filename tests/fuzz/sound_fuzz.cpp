// Sound files a level's audio catalogue names (Ogg Vorbis and WAV): each input is written as a
// file of the level folder and loaded from there as a catalogue entry's sound is, then decoded
// in full, as a channel does when it first plays the sound.
#include "fuzz_environment.hpp"
#include "platform/audio/sound.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    const std::string path = fuzz::writeInput("maps/Level/sound.ogg", data, size);
    const std::shared_ptr<platform::Sound> sound = platform::Sound::load(path, platform::kSoundLoop);
    if (!sound) return 0;
    // A sound that loads keeps its promise: one or two channels at a positive rate, whole frames.
    const platform::PcmData& pcm = sound->pcm();
    if (!sound->decoded()) std::abort();
    if (!pcm.samples.empty()) {
        if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0) std::abort();
        if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) std::abort();
    }
    if (!(sound->durationSeconds() >= 0.0)) std::abort();
    return 0;
}
