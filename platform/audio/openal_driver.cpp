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

class OpenAlChannel : public AudioChannel {
public:
    explicit OpenAlChannel(std::shared_ptr<OpenAlDriver::Core> core) : core_(std::move(core)) {
        if (!core_->alive) return;
        const OpenAlLibrary& al = *core_->al;
        al.alGetError();
        al.alGenSources(1, &source_);
        if (al.alGetError() != OpenAlLibrary::kNoError) {
            source_ = 0;
            if (!core_->sourceLimitLogged)
                logLine(LogLevel::Warning, "OpenAL has no more sources: new channels stay silent");
            core_->sourceLimitLogged = true;
            return;
        }
        // Positions are directions around the listener, never distances.
        al.alSourcei(source_, OpenAlLibrary::kSourceRelative, 1);
        al.alSourcef(source_, OpenAlLibrary::kRolloffFactor, 0.0f);
        applyPan(0.0f);
        core_->channels.push_back(this);
    }

    ~OpenAlChannel() override {
        if (!usable()) return;
        core_->al->alSourceStop(source_);
        core_->al->alSourcei(source_, OpenAlLibrary::kBuffer, 0);
        core_->al->alDeleteSources(1, &source_);
        std::erase(core_->channels, this);
    }

    // Stops the source and lets go of its sound (driver-wide stop and shutdown).
    void halt() {
        if (!usable()) return;
        core_->al->alSourceStop(source_);
        core_->al->alSourcei(source_, OpenAlLibrary::kBuffer, 0);
        sound_.reset();
        cued_ = false;
    }

    // Called at shutdown, after which the source no longer exists.
    void forgetSource() {
        halt();
        core_->al->alDeleteSources(1, &source_);
        source_ = 0;
    }

protected:
    void doStart(const std::shared_ptr<const Sound>& sound, bool paused) override {
        halt();
        if (!usable()) return;
        const unsigned buffer = bufferFor(core_, *sound);
        if (buffer == 0) return;
        const OpenAlLibrary& al = *core_->al;
        al.alSourcei(source_, OpenAlLibrary::kBuffer, static_cast<int>(buffer));
        al.alSourcei(source_, OpenAlLibrary::kLooping, sound->loops() ? 1 : 0);
        al.alSourceRewind(source_);
        sound_ = sound;
        cued_ = paused;
        if (!paused) al.alSourcePlay(source_);
    }
    void doStop() override { halt(); }
    void doSetPaused(bool paused) override {
        if (!usable() || !sound_) return;
        if (paused) {
            if (!cued_) core_->al->alSourcePause(source_);
        } else {
            cued_ = false;
            core_->al->alSourcePlay(source_);
        }
    }
    bool doHasSound() const override {
        if (!usable() || !sound_) return false;
        if (cued_) return true;
        int state = 0;
        core_->al->alGetSourcei(source_, OpenAlLibrary::kSourceState, &state);
        return state == OpenAlLibrary::kPlaying || state == OpenAlLibrary::kPaused;
    }
    void applyVolume(float volume) override {
        if (usable()) core_->al->alSourcef(source_, OpenAlLibrary::kGain, volume);
    }
    void applyPan(float pan) override {
        if (usable())
            core_->al->alSource3f(source_, OpenAlLibrary::kPosition, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    }
    void applyRate(float rate) override {
        if (usable()) core_->al->alSourcef(source_, OpenAlLibrary::kPitch, rate);
    }

private:
    bool usable() const { return core_->alive && source_ != 0; }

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
    const std::vector<OpenAlChannel*> channels = core_->channels;
    for (OpenAlChannel* channel : channels) channel->forgetSource();
    core_->channels.clear();
    const OpenAlLibrary& al = *core_->al;
    for (unsigned id : core_->buffers) al.alDeleteBuffers(1, &id);
    core_->buffers.clear();
    al.alcMakeContextCurrent(nullptr);
    al.alcDestroyContext(core_->context);
    al.alcCloseDevice(core_->device);
    core_->alive = false;
}

} // namespace platform
