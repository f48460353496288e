/*
 * Holds one process-wide output factory, which a later registration replaces; making an output
 * runs it, or gives null while it is empty.
 */
#include "platform/audio/audio_output.hpp"

#include <utility>

namespace platform {
namespace {
AudioOutputFactory& installedFactory() {
    static AudioOutputFactory factory;
    return factory;
}
} // namespace

void setAudioOutputFactory(AudioOutputFactory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<AudioOutput> makeAudioOutput() {
    return installedFactory() ? installedFactory()() : nullptr;
}

} // namespace platform
