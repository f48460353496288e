/*
 * Turns encoded audio into samples that several players can share. WAV data, and Ogg data given as
 * a span or stream, is decoded at once and checked by fromPcm; Ogg data given as shared bytes is
 * only probed, and its samples are decoded inside the first pcm call. decodeOnce_ and decoded_
 * cover both cases, so readers need not know which kind they hold.
 */
#include "platform/audio/sound.hpp"

#include "platform/audio/ogg_decoder.hpp"
#include "platform/audio/wav_decoder.hpp"
#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"

#include <istream>
#include <iterator>
#include <vector>

namespace platform {

Sound::Sound(PcmData pcm, int flags) : pcm_(std::move(pcm)), flags_(flags) {
    frames_ = pcm_.frameCount();
    // Uses up the once-flag, so pcm does not try to decode a sound that arrived with its samples.
    std::call_once(decodeOnce_, [] {});
    decoded_.store(true, std::memory_order_release);
}

Sound::Sound(SharedBytes compressed, int channels, int sampleRate, std::uint64_t frames, int flags)
    : compressed_(std::move(compressed)), frames_(frames), flags_(flags) {
    pcm_.channels = channels;
    pcm_.sampleRate = sampleRate;
}

const PcmData& Sound::pcm() const {
    // Concurrent first callers wait until one of them has decoded. Channel count and rate were set
    // from the probe and stay fixed, so a decode that disagrees with them is dropped.
    std::call_once(decodeOnce_, [this] {
        auto decodedPcm = decodeOgg(compressed_.span());
        if (decodedPcm && decodedPcm->channels == pcm_.channels && decodedPcm->sampleRate == pcm_.sampleRate)
            pcm_.samples = std::move(decodedPcm->samples);
        // Data that decoded its headers but not its samples plays as one silent frame: every
        // sound a channel holds has at least one frame.
        if (pcm_.frameCount() == 0) pcm_.samples.assign(pcm_.channels == 2 ? 2u : 1u, std::int16_t{0});
        // A built-in file's pages need not stay: the samples are all that is played from now on.
        releaseBuiltinFilePages(compressed_.span());
        compressed_ = SharedBytes();
        // Stored last, so a thread that reads true through decoded also sees the finished samples.
        decoded_.store(true, std::memory_order_release);
    });
    return pcm_;
}

bool Sound::decoded() const {
    return decoded_.load(std::memory_order_acquire);
}

std::shared_ptr<Sound> Sound::fromPcm(PcmData pcm, int flags) {
    if (pcm.channels != 1 && pcm.channels != 2) return nullptr;
    if (pcm.sampleRate <= 0 || pcm.frameCount() == 0) return nullptr;
    // Cuts off a trailing partial frame: five stereo values make two frames, so four stay.
    pcm.samples.resize(pcm.frameCount() * static_cast<std::size_t>(pcm.channels));
    return std::shared_ptr<Sound>(new Sound(std::move(pcm), flags));
}

std::shared_ptr<Sound> Sound::load(std::span<const std::uint8_t> bytes, int flags) {
    std::optional<PcmData> pcm;
    if (looksLikeOgg(bytes))
        pcm = decodeOgg(bytes);
    else if (looksLikeWav(bytes))
        pcm = decodeWav(bytes);
    if (!pcm) return nullptr;
    return fromPcm(std::move(*pcm), flags);
}

std::shared_ptr<Sound> Sound::load(std::istream& in, int flags) {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    return load(std::span<const std::uint8_t>(bytes), flags);
}

std::shared_ptr<Sound> Sound::load(SharedBytes bytes, int flags) {
    // Other formats are decoded now, and the sound keeps no hold on the shared bytes.
    if (!looksLikeOgg(bytes.span())) return load(bytes.span(), flags);
    const auto info = probeOgg(bytes.span());
    if (!info) return nullptr;
    return std::shared_ptr<Sound>(
        new Sound(std::move(bytes), info->channels, info->sampleRate, info->frames, flags));
}

std::shared_ptr<Sound> Sound::load(const std::string& url, int flags) {
    auto bytes = shareBytes(url);
    if (!bytes) return nullptr;
    return load(std::move(*bytes), flags);
}

double Sound::durationSeconds() const {
    // Until decoding is done pcm_.samples may be changing on another thread, so the probed count
    // is used; afterwards the real count applies, which is 1 if decoding failed.
    const std::uint64_t frames = decoded() ? pcm_.frameCount() : frames_;
    return static_cast<double>(frames) / pcm_.sampleRate;
}

std::shared_ptr<void> Sound::driverData(const void* key) const {
    const auto it = driverData_.find(key);
    return it == driverData_.end() ? nullptr : it->second;
}

void Sound::setDriverData(const void* key, std::shared_ptr<void> data) const {
    driverData_[key] = std::move(data);
}

} // namespace platform
