// The kelvoran-pulse executable hears the software mixer through PulseAudio.

#include "platform/audio/audio_output.hpp"
#include "platform/audio/output_pulse/pulse_output.hpp"

namespace platform {

void installMixerOutput() {
    setAudioOutputFactory([] { return std::make_unique<PulseOutput>(); });
}

} // namespace platform
