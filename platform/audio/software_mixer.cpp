/*
 * Sums the active voices into a float buffer and converts the result to 16-bit stereo. Control
 * calls change a voice's state under mutex_, and render holds the same mutex while it mixes, so a
 * change takes effect between render calls and not inside one. For each chunk, render passes the
 * active voices to mixVoice, which works out step and gains and lets mixFrames advance the
 * position. Voice ids index voices_, whose slots are reused through freeVoices_.
 */
#include "platform/audio/software_mixer.hpp"

#include "platform/audio/sound.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Frames mixed per pass; bounds the float mixing buffer whatever a caller asks for.
constexpr std::size_t kChunkFrames = 1024;
constexpr float kSampleScale = 1.0f / 32768.0f;

struct Gains {
    float left;
    float right;
};

// Mono: pan -1 gives an angle of 0, all left; pan 1 gives π/2, all right. Stereo: pan 0.5 gives
// left 0.5 and right 1, so neither side is raised above the volume.
Gains gainsFor(int channels, float volume, float pan) {
    if (channels == 1) {
        const float theta = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        return {volume * std::cos(theta), volume * std::sin(theta)};
    }
    return {volume * std::min(1.0f, 1.0f - pan), volume * std::min(1.0f, 1.0f + pan)};
}

} // namespace

SoftwareMixer::SoftwareMixer(int outputRate) : outputRate_(outputRate), mix_(kChunkFrames * 2) {}

// Gives null for an id out of range or freed, which turns calls on such a voice into no-ops. The
// pointer is valid only while mutex_ is held, since addVoice may reallocate voices_.
SoftwareMixer::Voice* SoftwareMixer::find(VoiceId voice) {
    return voice < voices_.size() && voices_[voice].used ? &voices_[voice] : nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::find(VoiceId voice) const {
    return voice < voices_.size() && voices_[voice].used ? &voices_[voice] : nullptr;
}

SoftwareMixer::VoiceId SoftwareMixer::addVoice() {
    std::lock_guard lock(mutex_);
    VoiceId id;
    if (!freeVoices_.empty()) {
        id = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        id = static_cast<VoiceId>(voices_.size());
        voices_.emplace_back();
    }
    // A reused slot must not inherit the volume, pan or rate of its former owner.
    voices_[id] = Voice{};
    voices_[id].used = true;
    return id;
}

void SoftwareMixer::removeVoice(VoiceId voice) {
    std::shared_ptr<const Sound> dropped; // released after the lock, outside the mixing path
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    // A second removal stops here; otherwise the id would be listed as free twice and two owners
    // could share one voice.
    if (!v) return;
    dropped = std::move(v->sound);
    *v = Voice{};
    freeVoices_.push_back(voice);
}

void SoftwareMixer::start(VoiceId voice, std::shared_ptr<const Sound> sound, bool paused) {
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    if (!v) return;
    // The swap leaves the previous sound in the parameter, which outlives the lock, so a last
    // reference is not released while the output thread waits. Volume, pan and rate carry over
    // from the previous sound.
    v->sound.swap(sound);
    v->position = 0;
    v->paused = paused;
    // A null sound counts as already ended.
    v->ended = !v->sound;
}

void SoftwareMixer::stop(VoiceId voice) {
    // Declared before the lock, hence destroyed after it is released.
    std::shared_ptr<const Sound> dropped;
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    if (!v) return;
    dropped = std::move(v->sound);
    v->sound.reset();
    v->ended = true;
    v->paused = false;
}

void SoftwareMixer::setPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->paused = paused;
}

void SoftwareMixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->volume = volume;
}

void SoftwareMixer::setPan(VoiceId voice, float pan) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->pan = pan;
}

void SoftwareMixer::setRate(VoiceId voice, float rate) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->rate = rate;
}

bool SoftwareMixer::hasSound(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v && v->sound && !v->ended;
}

void SoftwareMixer::stopAll() {
    // Collects the references so that the sounds are released after the lock.
    std::vector<std::shared_ptr<const Sound>> dropped;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.sound) dropped.push_back(std::move(v.sound));
        v.sound.reset();
        v.ended = true;
        v.paused = false;
    }
}

std::size_t SoftwareMixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.used && v.sound && !v.ended && !v.paused;
    }));
}

namespace {

// Play positions are fixed-point frame numbers with 32 fractional bits: stepping is an
// integer addition, and a sound of up to 2^32 frames (more than a day) fits.
constexpr int kFractionBits = 32;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr float kFractionScale = 1.0f / static_cast<float>(std::uint64_t{1} << kFractionBits);

// Adds `frames` output frames of one voice to `mix`, stepping `pos` through a sound of
// `Channels` interleaved channels. Stops early at the end of a sound that does not loop.
template <int Channels>
void mixFrames(const std::int16_t* samples, std::size_t length, bool loops, std::uint64_t step, float left,
               float right, std::uint64_t& pos, float* mix, std::size_t frames) {
    // The length must be at least one frame: zero would make the modulo below divide by zero and
    // length - 1 wrap around.
    const std::uint64_t end = static_cast<std::uint64_t>(length) << kFractionBits;
    // The frame after the last is the first one for a loop; a sound that ends holds its last
    // frame rather than falling towards silence within one frame.
    const std::size_t afterLast = loops ? 0 : length - 1;
    for (std::size_t f = 0; f < frames; ++f) {
        if (pos >= end) {
            if (!loops) return;
            // The remainder keeps the overshoot, so a loop stays in time even when one step is
            // longer than the sound.
            pos %= end;
        }
        const std::size_t i = static_cast<std::size_t>(pos >> kFractionBits);
        const float frac = static_cast<float>(pos & kFractionMask) * kFractionScale;
        // With four frames, frame 3 blends towards frame 0 in a loop and towards itself otherwise.
        const std::size_t j = i + 1 < length ? i + 1 : afterLast;
        const std::int16_t* a = samples + i * Channels;
        const std::int16_t* b = samples + j * Channels;
        const float xl = a[0] + (static_cast<float>(b[0]) - a[0]) * frac;
        // Indexing with Channels - 1 keeps the mono instantiation from naming an element past its
        // frame.
        const float xr =
            Channels == 1 ? xl : a[Channels - 1] + (static_cast<float>(b[Channels - 1]) - a[Channels - 1]) * frac;
        mix[2 * f] += xl * left;
        mix[2 * f + 1] += xr * right;
        pos += step;
    }
}

} // namespace

void SoftwareMixer::mixVoice(Voice& voice, float* mix, std::size_t frames) const {
    // The first pcm call on a compressed sound decodes it, here with mutex_ held, unless that has
    // been done earlier.
    const PcmData& pcm = voice.sound->pcm();
    const std::size_t length = pcm.frameCount();
    // A 22050 Hz sound at rate 1 on a 44100 Hz output steps by 0.5, stored as 2^31, so each source
    // frame spans two output frames.
    const double step = static_cast<double>(voice.rate) * pcm.sampleRate / outputRate_;
    const auto fixedStep = static_cast<std::uint64_t>(std::llround(std::ldexp(step, kFractionBits)));
    const bool loops = voice.sound->loops();
    const Gains gains = gainsFor(pcm.channels, voice.volume, voice.pan);
    const float left = gains.left * kSampleScale;
    const float right = gains.right * kSampleScale;

    std::uint64_t& pos = voice.position;
    if (pcm.channels == 1)
        mixFrames<1>(pcm.samples.data(), length, loops, fixedStep, left, right, pos, mix, frames);
    else
        mixFrames<2>(pcm.samples.data(), length, loops, fixedStep, left, right, pos, mix, frames);

    const std::uint64_t end = static_cast<std::uint64_t>(length) << kFractionBits;
    // Checked after the chunk as well, so a sound whose last frame falls on the chunk's end counts
    // as ended now, not one pass later.
    if (pos >= end) {
        if (loops)
            pos %= end;
        else
            voice.ended = true;
    }
}

void SoftwareMixer::render(std::int16_t* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    // With 2500 frames requested, the passes are 1024, 1024 and 452.
    while (frames > 0) {
        const std::size_t chunk = std::min(frames, kChunkFrames);
        std::fill(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(chunk * 2), 0.0f);
        for (Voice& voice : voices_) {
            if (voice.used && voice.sound && !voice.ended && !voice.paused) mixVoice(voice, mix_.data(), chunk);
        }
        for (std::size_t k = 0; k < chunk * 2; ++k) {
            // Voices are summed unclipped, so loud ones can still cancel out. A sum of 1.5 becomes
            // 49152 and is clamped to 32767; the clamp must precede the cast, which is undefined
            // for values out of range.
            const float value = std::nearbyint(mix_[k] * 32768.0f);
            out[k] = static_cast<std::int16_t>(std::clamp(value, -32768.0f, 32767.0f));
        }
        out += chunk * 2;
        frames -= chunk;
    }
}

} // namespace platform
