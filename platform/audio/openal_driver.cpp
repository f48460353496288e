#include "platform/audio/openal_driver.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/openal_library.hpp"
#include "platform/audio/sound.hpp"
#include "platform/log.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace platform {

class OpenAlChannel;

struct OpenAlDriver::Core {
    const OpenAlLibrary* al = nullptr;
    OpenAlLibrary::Device* device = nullptr;
    OpenAlLibrary::Context* context = nullptr;
    bool alive = false;
    bool sourceLimitLogged = false;
    std::vector<OpenAlChannel*> channels;
    std::vector<unsigned> sources;     // every source made, for shutdown
    std::vector<unsigned> freeSources; // made and not held by a channel
    std::set<unsigned> buffers;
};

namespace {

// A sound's buffer on one device; deleted with the sound while the device is open.
struct BufferHandle {
    std::shared_ptr<OpenAlDriver::Core> core;
    unsigned id = 0;
    ~BufferHandle() {
        if (!core->alive) return;
        core->al->alDeleteBuffers(1, &id);
        core->buffers.erase(id);
    }
};

// The sound's buffer on this device, uploaded on first use; 0 when OpenAL refuses it.
unsigned bufferFor(const std::shared_ptr<OpenAlDriver::Core>& core, const Sound& sound) {
    if (auto data = sound.driverData(core.get())) return static_cast<BufferHandle*>(data.get())->id;
    const OpenAlLibrary& al = *core->al;
    const PcmData& pcm = sound.pcm();
    al.alGetError();
    unsigned id = 0;
    al.alGenBuffers(1, &id);
    if (al.alGetError() != OpenAlLibrary::kNoError) return 0;
    const int format = pcm.channels == 2 ? OpenAlLibrary::kFormatStereo16 : OpenAlLibrary::kFormatMono16;
    al.alBufferData(id, format, pcm.samples.data(), static_cast<int>(pcm.samples.size() * 2), pcm.sampleRate);
    if (al.alGetError() != OpenAlLibrary::kNoError) {
        al.alDeleteBuffers(1, &id);
        return 0;
    }
    core->buffers.insert(id);
    auto handle = std::make_shared<BufferHandle>();
    handle->core = core;
    handle->id = id;
    sound.setDriverData(core.get(), std::move(handle));
    return id;
}

} // namespace

// A channel holds an OpenAL source only while it has a sound on it: a level makes a channel
// for every sound property, far more than OpenAL has sources, but few of them sound at once.
class OpenAlChannel : public AudioChannel {
public:
    explicit OpenAlChannel(std::shared_ptr<OpenAlDriver::Core> core) : core_(std::move(core)) {
        if (core_->alive) core_->channels.push_back(this);
    }

    ~OpenAlChannel() override {
        if (!core_->alive) return;
        halt();
        std::erase(core_->channels, this);
    }

    // Stops the source and lets go of it and of the sound (also driver-wide stop).
    void halt() {
        releaseSource();
        sound_.reset();
        cued_ = false;
    }

    // True when the channel holds a source but its sound has ended, so the source may go to
    // another channel.
    bool idleSource() const { return source_ != 0 && !doHasSound(); }

    // Gives the source back to the driver's pool.
    void releaseSource() {
        if (!core_->alive || source_ == 0) return;
        const OpenAlLibrary& al = *core_->al;
        al.alSourceStop(source_);
        al.alSourcei(source_, OpenAlLibrary::kBuffer, 0);
        core_->freeSources.push_back(source_);
        source_ = 0;
    }

    // Forgets the source without touching OpenAL; the driver deletes every source itself.
    void dropAtShutdown() {
        source_ = 0;
        sound_.reset();
        cued_ = false;
    }

protected:
    void doStart(const std::shared_ptr<const Sound>& sound, bool paused) override {
        if (!core_->alive) return;
        sound_.reset();
        cued_ = false;
        const unsigned buffer = bufferFor(core_, *sound);
        if (buffer == 0 || !acquireSource()) return;
        const OpenAlLibrary& al = *core_->al;
        al.alSourceStop(source_);
        al.alSourcei(source_, OpenAlLibrary::kBuffer, static_cast<int>(buffer));
        al.alSourcei(source_, OpenAlLibrary::kLooping, sound->loops() ? 1 : 0);
        al.alSourceRewind(source_);
        sound_ = sound;
        cued_ = paused;
        if (!paused) al.alSourcePlay(source_);
    }
    void doStop() override { halt(); }
    void doSetPaused(bool paused) override {
        if (!core_->alive || source_ == 0 || !sound_) return;
        if (paused) {
            if (!cued_) core_->al->alSourcePause(source_);
        } else {
            cued_ = false;
            core_->al->alSourcePlay(source_);
        }
    }
    bool doHasSound() const override {
        if (!core_->alive || source_ == 0 || !sound_) return false;
        if (cued_) return true;
        int state = 0;
        core_->al->alGetSourcei(source_, OpenAlLibrary::kSourceState, &state);
        return state == OpenAlLibrary::kPlaying || state == OpenAlLibrary::kPaused;
    }
    void applyVolume(float volume) override {
        if (core_->alive && source_ != 0) core_->al->alSourcef(source_, OpenAlLibrary::kGain, volume);
    }
    void applyPan(float pan) override {
        if (core_->alive && source_ != 0)
            core_->al->alSource3f(source_, OpenAlLibrary::kPosition, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    }
    void applyRate(float rate) override {
        if (core_->alive && source_ != 0) core_->al->alSourcef(source_, OpenAlLibrary::kPitch, rate);
    }

private:
    // Takes a source from the pool, a new one, or one whose sound has ended; false when every
    // source is sounding.
    bool acquireSource() {
        if (source_ != 0) return true;
        const OpenAlLibrary& al = *core_->al;
        if (!core_->freeSources.empty()) {
            source_ = core_->freeSources.back();
            core_->freeSources.pop_back();
        } else {
            al.alGetError();
            unsigned fresh = 0;
            al.alGenSources(1, &fresh);
            if (al.alGetError() == OpenAlLibrary::kNoError) {
                source_ = fresh;
                core_->sources.push_back(fresh);
            } else {
                for (OpenAlChannel* other : core_->channels) {
                    if (other != this && other->idleSource()) {
                        other->releaseSource();
                        source_ = core_->freeSources.back();
                        core_->freeSources.pop_back();
                        break;
                    }
                }
            }
        }
        if (source_ == 0) {
            if (!core_->sourceLimitLogged)
                logLine(LogLevel::Warning, "OpenAL has no free source: a sound is skipped");
            core_->sourceLimitLogged = true;
            return false;
        }
        // Positions are directions around the listener, never distances.
        al.alSourcei(source_, OpenAlLibrary::kSourceRelative, 1);
        al.alSourcef(source_, OpenAlLibrary::kRolloffFactor, 0.0f);
        applyVolume(volume());
        applyPan(pan());
        applyRate(rate());
        return true;
    }

    std::shared_ptr<OpenAlDriver::Core> core_;
    unsigned source_ = 0;
    std::shared_ptr<const Sound> sound_;
    bool cued_ = false; // put on the source but never started: the source is still rewound
};

OpenAlDriver::OpenAlDriver(std::string libraryName)
    : libraryName_(std::move(libraryName)), core_(std::make_shared<Core>()) {}

OpenAlDriver::~OpenAlDriver() { shutdown(); }

bool OpenAlDriver::open(std::string& error) {
    if (core_->alive) return true;
    const OpenAlLibrary* al = OpenAlLibrary::load(libraryName_, error);
    if (!al) return false;
    OpenAlLibrary::Device* device = al->alcOpenDevice(nullptr);
    if (!device) {
        error = "no OpenAL device can be opened";
        return false;
    }
    OpenAlLibrary::Context* context = al->alcCreateContext(device, nullptr);
    if (!context || !al->alcMakeContextCurrent(context)) {
        if (context) al->alcDestroyContext(context);
        al->alcCloseDevice(device);
        error = "no OpenAL context can be made";
        return false;
    }
    core_->al = al;
    core_->device = device;
    core_->context = context;
    core_->alive = true;
    return true;
}

bool OpenAlDriver::canEnable(const std::string& libraryName, std::string& error) {
    OpenAlDriver probe(libraryName);
    return probe.open(error);
}

std::shared_ptr<AudioChannel> OpenAlDriver::allocChannel() {
    if (!core_->alive) {
        // An unopened or shut-down driver still hands out (inert) channels.
        return std::make_shared<OpenAlChannel>(std::make_shared<Core>());
    }
    return std::make_shared<OpenAlChannel>(core_);
}

void OpenAlDriver::stopAll() {
    for (OpenAlChannel* channel : core_->channels) channel->halt();
}

void OpenAlDriver::shutdown() {
    if (!core_->alive) return;
    for (OpenAlChannel* channel : core_->channels) channel->dropAtShutdown();
    core_->channels.clear();
    const OpenAlLibrary& al = *core_->al;
    for (unsigned id : core_->sources) {
        al.alSourceStop(id);
        al.alSourcei(id, OpenAlLibrary::kBuffer, 0);
        al.alDeleteSources(1, &id);
    }
    core_->sources.clear();
    core_->freeSources.clear();
    for (unsigned id : core_->buffers) al.alDeleteBuffers(1, &id);
    core_->buffers.clear();
    al.alcMakeContextCurrent(nullptr);
    al.alcDestroyContext(core_->context);
    al.alcCloseDevice(core_->device);
    core_->alive = false;
}

} // namespace platform
