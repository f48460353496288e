#include "platform/audio/sound.hpp"

#include "platform/audio/ogg_decoder.hpp"
#include "platform/audio/wav_decoder.hpp"
#include "platform/file_bytes.hpp"

#include <istream>
#include <iterator>
#include <vector>

namespace platform {

std::shared_ptr<Sound> Sound::fromPcm(PcmData pcm, int flags) {
    if (pcm.channels != 1 && pcm.channels != 2) return nullptr;
    if (pcm.sampleRate <= 0 || pcm.frameCount() == 0) return nullptr;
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

std::shared_ptr<Sound> Sound::load(const std::string& url, int flags) {
    const auto bytes = loadBytes(url);
    if (!bytes) return nullptr;
    return load(std::span<const std::uint8_t>(*bytes), flags);
}

double Sound::durationSeconds() const {
    return static_cast<double>(pcm_.frameCount()) / pcm_.sampleRate;
}

std::shared_ptr<void> Sound::driverData(const void* key) const {
    const auto it = driverData_.find(key);
    return it == driverData_.end() ? nullptr : it->second;
}

void Sound::setDriverData(const void* key, std::shared_ptr<void> data) const {
    driverData_[key] = std::move(data);
}

} // namespace platform
