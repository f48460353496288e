#pragma once
// Sound fixtures made by the tests themselves: WAV files written byte by byte and Ogg Vorbis
// streams encoded with libvorbisenc.

#include "platform/audio/pcm_data.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sound;
}

namespace audio_test {

/// A RIFF/WAVE file with one "fmt " chunk (format tag `format`) and one "data" chunk holding
/// `data` as given.
std::vector<std::uint8_t> makeWav(int channels, int bits, int sampleRate, const std::vector<std::uint8_t>& data,
                                  std::uint16_t format = 1);

/// 16-bit little-endian bytes of `samples`.
std::vector<std::uint8_t> littleEndian16(const std::vector<std::int16_t>& samples);

/// Encodes `pcm` as Ogg Vorbis at VBR quality `quality` (0..1).
std::vector<std::uint8_t> encodeOgg(const platform::PcmData& pcm, float quality = 0.5f);

/// A sine of `hz` at `amplitude` (0..1 of full scale), the same on every channel.
platform::PcmData sine(int channels, int sampleRate, double hz, double amplitude, std::size_t frames);

/// A mono sound from `samples` at `sampleRate` with `flags`.
std::shared_ptr<platform::Sound> monoSound(std::vector<std::int16_t> samples, int sampleRate = 44100, int flags = 0);

/// A stereo sound from interleaved `samples`.
std::shared_ptr<platform::Sound> stereoSound(std::vector<std::int16_t> samples, int sampleRate = 44100, int flags = 0);

/// The ramp 0, step, 2 × step, ... of `frames` values.
std::vector<std::int16_t> ramp(std::size_t frames, int step);

/// Writes `bytes` to `path`.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

/// A fresh empty folder under the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace audio_test
