// The kelvoran executable hears the software mixer through ALSA.

#include "platform/audio/audio_output.hpp"
#include "platform/audio/output_alsa/alsa_output.hpp"

namespace platform {

void installMixerOutput() {
    setAudioOutputFactory([] { return std::make_unique<AlsaOutput>(); });
}

} // namespace platform
