/*
 * Owns the one current audio driver and forwards the game's sound calls to it. The driver sits in
 * a function-local static that is empty until first use; audioDriver then fills it with the mixer
 * or, failing that, the silent driver. Choosing another driver goes through replaceDriver, which
 * shuts the old one down first.
 */
#include "platform/audio/audio.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/mixer_driver.hpp"
#include "platform/audio/null_driver.hpp"
#include "platform/audio/openal_driver.hpp"
#include "platform/log.hpp"

namespace platform {
namespace {

std::unique_ptr<AudioDriver>& currentDriver() {
    static std::unique_ptr<AudioDriver> driver;
    return driver;
}

// A null next is allowed and leaves no driver, which is how shutdownAudio returns to the initial
// state.
void replaceDriver(std::unique_ptr<AudioDriver> next) {
    auto& current = currentDriver();
    if (current) current->shutdown();
    current = std::move(next);
}

// The software mixer on the installed output, or the silent driver when it cannot start.
std::unique_ptr<AudioDriver> startMixer(bool& started) {
    auto output = makeAudioOutput();
    // The name is taken before the output is moved into the mixer; afterwards the pointer is
    // empty.
    const std::string outputName = output ? output->name() : "no";
    auto mixer = std::make_unique<MixerDriver>(std::move(output));
    std::string error;
    started = mixer->open(error);
    if (started) {
        logLine(LogLevel::Info, "Sound: software mixer playing through " + outputName + " output");
        return mixer;
    }
    logLine(LogLevel::Warning, "Sound: software mixer unavailable (" + error + "), sound is off");
    return std::make_unique<NullDriver>();
}

} // namespace

bool setAudioDriver(std::string_view name) {
    if (name == "null") {
        replaceDriver(std::make_unique<NullDriver>());
        return true;
    }
    if (name == "mixer") {
        bool started = false;
        // replaceDriver calls shutdown on this same driver again, so a driver's shutdown has to
        // tolerate a second call.
        if (currentDriver()) currentDriver()->shutdown(); // frees the device before reopening it
        replaceDriver(startMixer(started));
        return started;
    }
    if (name == "openal") {
        auto driver = std::make_unique<OpenAlDriver>();
        std::string error;
        // Opened before the switch, so on failure the current driver keeps playing.
        if (!driver->open(error)) {
            logLine(LogLevel::Warning, "Sound: OpenAL unavailable (" + error + ")");
            return false;
        }
        replaceDriver(std::move(driver));
        return true;
    }
    logLine(LogLevel::Warning, "Sound: unknown audio driver \"" + std::string(name) + "\"");
    return false;
}

AudioDriver& audioDriver() {
    auto& current = currentDriver();
    if (!current) {
        bool started = false;
        // The result is kept even when the mixer failed: the silent driver then stays current and
        // later calls do not retry the device.
        current = startMixer(started);
    }
    return *current;
}

std::string audioDriverName() { return audioDriver().name(); }

bool canEnableOpenAl() {
    // A running OpenAL driver answers the question without a probe.
    if (currentDriver() && currentDriver()->name() == "openal") return true;
    std::string error;
    return OpenAlDriver::canEnable(OpenAlDriver::kLibraryName, error);
}

std::shared_ptr<AudioChannel> allocChannel() { return audioDriver().allocChannel(); }

std::shared_ptr<AudioChannel> playSound(const std::shared_ptr<const Sound>& sound,
                                        std::shared_ptr<AudioChannel> channel) {
    if (!channel) channel = allocChannel();
    channel->play(sound);
    return channel;
}

std::shared_ptr<AudioChannel> cueSound(const std::shared_ptr<const Sound>& sound,
                                       std::shared_ptr<AudioChannel> channel) {
    if (!channel) channel = allocChannel();
    channel->cue(sound);
    return channel;
}

void stopAllChannels() {
    // Uses currentDriver rather than audioDriver, so stopping never starts a driver.
    if (currentDriver()) currentDriver()->stopAll();
}

void shutdownAudio() { replaceDriver(nullptr); }

} // namespace platform
