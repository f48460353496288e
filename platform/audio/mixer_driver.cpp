/*
 * Joins game-side channels to the software mixer through one shared core. A channel takes a voice
 * when made, passes its commands on by voice id and gives the voice back when destroyed; the
 * output, once opened, pulls the mixed sound from the same mixer. Each channel holds the core, so
 * the mixer and the voice ids stay valid after the driver is gone, while the alive flag turns
 * later starts and resumes into no-ops.
 */
#include "platform/audio/mixer_driver.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/software_mixer.hpp"
#include "platform/log.hpp"

namespace platform {

// Shared by the driver and its channels, so that a channel outliving the driver stays safe.
struct MixerDriver::Core {
    SoftwareMixer mixer;
    // Declared after the mixer so that it is destroyed first: an opened output may still refer to
    // that mixer.
    std::unique_ptr<AudioOutput> output;
    bool open = false;
    bool alive = true;

    // A problem met by the output thread is logged here, on the game thread.
    void reportProblems() {
        if (!output) return;
        if (auto problem = output->takeProblem()) logLine(LogLevel::Warning, *problem);
    }
};

namespace {

class MixerChannel : public AudioChannel {
public:
    explicit MixerChannel(std::shared_ptr<MixerDriver::Core> core)
        : core_(std::move(core)), voice_(core_->mixer.addVoice()) {}
    ~MixerChannel() override { core_->mixer.removeVoice(voice_); }

protected:
    void doStart(const std::shared_ptr<const Sound>& sound, bool paused) override {
        if (!core_->alive) return;
        core_->reportProblems();
        core_->mixer.start(voice_, sound, paused);
    }
    void doStop() override { core_->mixer.stop(voice_); }
    void doSetPaused(bool paused) override {
        if (core_->alive) core_->mixer.setPaused(voice_, paused);
    }
    bool doHasSound() const override { return core_->alive && core_->mixer.hasSound(voice_); }
    void applyVolume(float volume) override { core_->mixer.setVolume(voice_, volume); }
    void applyPan(float pan) override { core_->mixer.setPan(voice_, pan); }
    void applyRate(float rate) override { core_->mixer.setRate(voice_, rate); }

private:
    // Must stay above voice_: members are initialised in this order, and the voice is requested
    // through core_ after the argument was moved into it.
    std::shared_ptr<MixerDriver::Core> core_;
    SoftwareMixer::VoiceId voice_;
};

} // namespace

MixerDriver::MixerDriver(std::unique_ptr<AudioOutput> output) : core_(std::make_shared<Core>()) {
    core_->output = std::move(output);
}

MixerDriver::~MixerDriver() { shutdown(); }

bool MixerDriver::open(std::string& error) {
    if (core_->open) return true;
    if (!core_->alive) {
        error = "the driver was shut down";
        return false;
    }
    if (!core_->output) {
        error = "no sound output is installed";
        return false;
    }
    core_->open = core_->output->open(core_->mixer, error);
    return core_->open;
}

std::shared_ptr<AudioChannel> MixerDriver::allocChannel() {
    core_->reportProblems();
    return std::make_shared<MixerChannel>(core_);
}

void MixerDriver::stopAll() { core_->mixer.stopAll(); }

void MixerDriver::shutdown() {
    if (!core_->alive) return;
    core_->alive = false;
    // Closed before the voices are stopped, so a device thread is no longer pulling when they go.
    if (core_->output) core_->output->close();
    core_->open = false;
    core_->mixer.stopAll();
}

SoftwareMixer& MixerDriver::mixer() { return core_->mixer; }

} // namespace platform
