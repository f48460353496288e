/*
 * Imitates playback with arithmetic on a clock instead of sound. A channel keeps a position and
 * the time it was last brought up to date; there is no timer, so a start resets both, and a pause,
 * rate change or query first adds the time passed since. The shared core lists its channels by raw
 * pointer, and they enter and leave that list as they are built and destroyed.
 */
#include "platform/audio/null_driver.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/sound.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

namespace platform {

struct SilentChannel;

struct NullDriver::Core {
    Clock clock;
    bool alive = true;
    std::vector<SilentChannel*> channels;
};

// A channel with no sound behind it: the play position advances by rate × elapsed time
// while it is playing.
struct SilentChannel : AudioChannel {
    explicit SilentChannel(std::shared_ptr<NullDriver::Core> core) : core_(std::move(core)) {
        core_->channels.push_back(this);
    }
    ~SilentChannel() override { std::erase(core_->channels, this); }

    void halt() {
        sound_.reset();
        held_ = false;
    }

protected:
    void doStart(const std::shared_ptr<const Sound>& sound, bool paused) override {
        if (!core_->alive) return;
        sound_ = sound;
        held_ = paused;
        positionSeconds_ = 0.0;
        since_ = core_->clock();
    }
    void doStop() override { halt(); }
    void doSetPaused(bool paused) override {
        // Settles the time up to now under the old state before switching: on resume this moves
        // since_ past the pause, so paused time is not counted.
        advance();
        held_ = paused;
    }
    bool doHasSound() const override {
        if (!core_->alive || !sound_) return false;
        advance();
        return sound_->loops() || positionSeconds_ < sound_->durationSeconds();
    }
    void applyVolume(float) override {}
    void applyPan(float) override {}
    void applyRate(float rate) override {
        advance();
        rate_ = rate;
    }

private:
    // Moves the position up to now at the rate that was in force.
    void advance() const {
        const double now = core_->clock();
        // Playing 2 s at rate 1, then 1 s at rate 2, gives 2 + 2 = 4 s of sound. A clock that
        // steps back adds 0.
        if (sound_ && !held_) positionSeconds_ += std::max(0.0, now - since_) * rate_;
        since_ = now;
    }

    std::shared_ptr<NullDriver::Core> core_;
    std::shared_ptr<const Sound> sound_;
    bool held_ = false;
    float rate_ = 1.0f;
    mutable double positionSeconds_ = 0.0;
    mutable double since_ = 0.0;
};

NullDriver::NullDriver(Clock clock) : core_(std::make_shared<Core>()) {
    if (!clock) {
        clock = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
    core_->clock = std::move(clock);
}

NullDriver::~NullDriver() { shutdown(); }

std::shared_ptr<AudioChannel> NullDriver::allocChannel() { return std::make_shared<SilentChannel>(core_); }

void NullDriver::stopAll() {
    for (SilentChannel* channel : core_->channels) channel->halt();
}

void NullDriver::shutdown() {
    if (!core_->alive) return;
    stopAll();
    core_->alive = false;
}

} // namespace platform
