// Decoding WAV and Ogg Vorbis sounds from files, memory, streams and embedded files.

#include "audio_fixtures.hpp"

#include "platform/audio/ogg_decoder.hpp"
#include "platform/audio/software_mixer.hpp"
#include "platform/audio/sound.hpp"
#include "platform/audio/wav_decoder.hpp"
#include "platform/embedded_files.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace audio_test;
using platform::PcmData;
using platform::Sound;

namespace {

// One round trip: `data` is the raw content of the data chunk, and `expected` holds the samples as
// the decoder returns them, interleaved by channel.
struct WavCase {
    const char* label;
    int channels;
    int bits;
    std::vector<std::uint8_t> data;
    std::vector<std::int16_t> expected;
};

TEST(WavDecoding, PcmLayoutsDecodeToSigned16Bit) {
    // An 8-bit value v becomes (v - 128) * 256, so 255 gives 127 * 256 = 32512 and 64 gives
    // -16384. The top of the 8-bit range therefore stays short of 32767, while 0 reaches -32768
    // exactly.
    const std::vector<WavCase> cases = {
        {"mono 8-bit: unsigned around 128", 1, 8, {0, 128, 255, 64}, {-32768, 0, 32512, -16384}},
        {"stereo 8-bit", 2, 8, {128, 0, 255, 128}, {0, -32768, 32512, 0}},
        {"mono 16-bit", 1, 16, littleEndian16({0, 1, -1, 32767, -32768}), {0, 1, -1, 32767, -32768}},
        {"stereo 16-bit", 2, 16, littleEndian16({100, -100, 2000, -2000}), {100, -100, 2000, -2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto pcm = platform::decodeWav(makeWav(c.channels, c.bits, 22050, c.data));
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->channels, c.channels);
        EXPECT_EQ(pcm->sampleRate, 22050);
        EXPECT_EQ(pcm->samples, c.expected);
        // A frame is one sample for each channel: the four stereo samples make two frames.
        EXPECT_EQ(pcm->frameCount(), c.expected.size() / c.channels);
    }
}

TEST(WavDecoding, RefusesWhatItCannotPlay) {
    auto valid = makeWav(1, 16, 44100, littleEndian16({1, 2, 3}));
    auto withoutData = valid;
    // 36 bytes are the 12-byte RIFF header, the 8-byte chunk header and the 16 bytes of a plain
    // PCM format chunk.
    withoutData.resize(36); // ends after the format chunk
    auto notWave = valid;
    // Offset 8 is where the form type "WAVE" begins, after "RIFF" and the 4-byte size.
    notWave[8] = 'X';
    // Each entry has one reason to be refused. "no whole frame", for example, has 2 bytes of data
    // where a 16-bit stereo frame takes 4. The trailing 3 in the float case is the WAV format tag
    // for floating-point samples.
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF/WAVE", notWave},
        {"no data chunk", withoutData},
        {"no whole frame", makeWav(2, 16, 44100, {1, 2})},
        {"float samples", makeWav(1, 32, 44100, {0, 0, 0, 0}, 3)},
        {"24-bit samples", makeWav(1, 24, 44100, {0, 0, 0})},
        {"three channels", makeWav(3, 16, 44100, littleEndian16({1, 2, 3}))},
        {"zero rate", makeWav(1, 16, 0, littleEndian16({1}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(platform::decodeWav(c.bytes));
        // Loading from memory must refuse the same bytes, so a failed decode comes out as a null
        // sound and not as an empty one.
        EXPECT_FALSE(Sound::load(std::span<const std::uint8_t>(c.bytes), 0));
    }
}

TEST(WavDecoding, SkipsOtherChunksAndReadsACutDataChunkToItsLastWholeFrame) {
    // A "LIST" chunk of odd size (padded) before the format chunk, and a data chunk that
    // claims more bytes than the file holds.
    std::vector<std::uint8_t> bytes = makeWav(2, 16, 8000, littleEndian16({10, -10, 20, -20, 30}));
    // The size field says 3 and leaves out the padding byte, so a reader has to advance by 4.
    // Advancing by 3 would put every later chunk header one byte off.
    std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is the first chunk position, just behind the RIFF header.
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    // The file ends with five 16-bit samples, 10 bytes, and the 4-byte chunk size stands right
    // before them. Setting its low byte to 200 makes the chunk claim 200 bytes where 10 are left.
    const std::size_t dataSizeAt = bytes.size() - 10 - 4;
    bytes[dataSizeAt] = 200;
    const auto pcm = platform::decodeWav(bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 8000);
    // 10 bytes hold two whole 4-byte frames. The left sample 30 has no right partner and is
    // dropped.
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{10, -10, 20, -20}));
}

TEST(WavDecoding, ExtensibleFormatWithPcmSubformatIsRead) {
    // The RIFF size field is 0 here, so decoding must also succeed when that field says nothing
    // useful about the length.
    std::vector<std::uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 40, 0, 0, 0};
    const std::vector<std::uint8_t> fmt = {0xFE, 0xFF, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                           22,   0,    16, 0, 4,   0,    0, 0, 1,    0,    0, 0, 0, 0, 0x10, 0,
                                           0x80, 0,    0, 0xAA, 0, 0x38, 0x9B, 0x71};
    bytes.insert(bytes.end(), fmt.begin(), fmt.end());
    const std::vector<std::uint8_t> data = {'d', 'a', 't', 'a', 4, 0, 0, 0, 0x34, 0x12, 0xCC, 0xED};
    bytes.insert(bytes.end(), data.begin(), data.end());
    const auto pcm = platform::decodeWav(bytes);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{0x1234, -0x1234}));
}

// Signal-to-noise ratio in decibels of `decoded` against `reference`.
double snrDb(const std::vector<std::int16_t>& reference, const std::vector<std::int16_t>& decoded) {
    // Sums the squared samples and the squared differences over the length of `reference`.
    // `decoded` is indexed without a check, so it must be at least as long.
    double signal = 0.0, noise = 0.0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        signal += double(reference[i]) * reference[i];
        const double d = double(reference[i]) - decoded[i];
        noise += d * d;
    }
    // The floor of 1 keeps identical inputs from dividing by zero. A ratio of 100 between signal
    // and noise energy gives 20 dB.
    return 10.0 * std::log10(signal / std::max(noise, 1.0));
}

TEST(OggDecoding, MonoAndStereoStreamsDecodeWithTheirLengthRateAndShape) {
    // Vorbis codes audio in blocks whose sizes are powers of two, so a length such as 7001 comes
    // back exact only if the decoder honours the end position stored in the stream.
    const struct {
        int channels;
        int rate;
        std::size_t frames;
    } cases[] = {{1, 44100, 20000}, {2, 22050, 7001}, {1, 8000, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
        const PcmData source = sine(c.channels, c.rate, 440.0, 0.5, c.frames);
        const auto bytes = encodeOgg(source);
        const auto pcm = platform::decodeOgg(bytes);
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->channels, c.channels);
        EXPECT_EQ(pcm->sampleRate, c.rate);
        // Stops the test on a wrong length, because snrDb would otherwise read past the end of a
        // shorter result.
        ASSERT_EQ(pcm->frameCount(), c.frames);
        EXPECT_GT(snrDb(source.samples, pcm->samples), 20.0);
    }
}

TEST(OggDecoding, DamagedStreamsGiveNoSoundAndACutStreamGivesItsBeginning) {
    // Long enough for many pages after the large header pages, so that half the file still
    // holds whole audio pages.
    const PcmData source = sine(1, 44100, 300.0, 0.5, 10 * 44100);
    const auto bytes = encodeOgg(source);

    // The bytes start with the Ogg page signature, so a check of the signature alone would accept
    // them; the failure has to come from parsing what follows.
    std::vector<std::uint8_t> garbage = {'O', 'g', 'g', 'S'};
    garbage.resize(500, 0x5A);
    EXPECT_FALSE(platform::decodeOgg(garbage));
    // 40 bytes end inside the first page: its header and the 30-byte Vorbis identification packet
    // need 58.
    EXPECT_FALSE(platform::decodeOgg(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40)));

    const std::vector<std::uint8_t> half(bytes.begin(), bytes.begin() + bytes.size() / 2);
    const auto pcm = platform::decodeOgg(half);
    ASSERT_TRUE(pcm);
    EXPECT_GT(pcm->frameCount(), 0u);
    EXPECT_LT(pcm->frameCount(), source.frameCount());
}

TEST(SoundLoading, FilesMemoryStreamsAndEmbeddedFilesGiveTheSameSoundWithItsFlags) {
    TempDir dir;
    const auto wav = makeWav(1, 16, 11025, littleEndian16({5, 6, 7, 8}));
    const auto ogg = encodeOgg(sine(2, 22050, 200.0, 0.3, 4000));
    writeFile(dir.path() / "beep.wav", wav);
    writeFile(dir.path() / "tune.ogg", ogg);
    // The format is found from the bytes, not from the name.
    writeFile(dir.path() / "misnamed.wav", ogg);
    // Static, so that the pointer given to the registry stays valid after this test returns.
    static const std::vector<std::uint8_t> embedded = wav;
    platform::registerEmbeddedFile("data\\snd\\testBeep.wav", embedded.data(), embedded.size());

    const struct {
        const char* label;
        std::shared_ptr<Sound> sound;
        int channels;
        std::size_t frames;
    } cases[] = {
        {"WAV file", Sound::load((dir.path() / "beep.wav").string(), 1), 1, 4},
        {"OGG file", Sound::load((dir.path() / "tune.ogg").string(), 2), 2, 4000},
        {"OGG bytes under a .wav name", Sound::load((dir.path() / "misnamed.wav").string(), 3), 2, 4000},
        {"embedded WAV", Sound::load(std::string("incbin::data\\snd\\testBeep.wav"), 1), 1, 4},
        {"memory", Sound::load(std::span<const std::uint8_t>(ogg), 2), 2, 4000},
    };
    // These run parallel to `cases` and repeat the flags given to each load, so a new case needs
    // an entry here at the same position. Bit 1 means looping and bit 2 the hardware hint; 3 sets
    // both.
    const int flags[] = {1, 2, 3, 1, 2};
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.sound);
        EXPECT_EQ(c.sound->pcm().channels, c.channels);
        EXPECT_EQ(c.sound->pcm().frameCount(), c.frames);
        EXPECT_EQ(c.sound->flags(), flags[index]);
        EXPECT_EQ(c.sound->loops(), (flags[index] & 1) != 0);
        EXPECT_EQ(c.sound->hardwareHint(), (flags[index] & 2) != 0);
        ++index;
    }

    std::istringstream stream(std::string(wav.begin(), wav.end()));
    const auto fromStream = Sound::load(stream, 0);
    ASSERT_TRUE(fromStream);
    EXPECT_EQ(fromStream->pcm().samples, (std::vector<std::int16_t>{5, 6, 7, 8}));
    EXPECT_DOUBLE_EQ(fromStream->durationSeconds(), 4.0 / 11025.0);
}

// Every output frame the mixer makes of `sound` played alone from its start.
std::vector<std::int16_t> mixed(const std::shared_ptr<const Sound>& sound, std::size_t frames) {
    // Renders at 22050 frames per second into interleaved stereo, hence two values for each frame.
    // Each call builds its own mixer, so two results can be compared without state left over from
    // an earlier voice.
    platform::SoftwareMixer mixer(22050);
    const auto voice = mixer.addVoice();
    mixer.start(voice, sound, false);
    std::vector<std::int16_t> out(frames * 2);
    mixer.render(out.data(), frames);
    return out;
}

// An Ogg Vorbis file opened by name keeps its compressed bytes and is decoded when first played;
// what it plays is exactly what the same bytes decoded at load play.
TEST(SoundLoading, OggFilesAreDecodedOnFirstPlayAndPlayAsSoundsDecodedAtLoad) {
    TempDir dir;
    const struct {
        const char* label;
        int channels;
        int rate;
        std::size_t frames;
    } cases[] = {{"mono", 1, 22050, 9000}, {"stereo", 2, 44100, 12345}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto ogg = encodeOgg(sine(c.channels, c.rate, 330.0, 0.4, c.frames));
        const std::string file = (dir.path() / (std::string(c.label) + ".ogg")).string();
        writeFile(file, ogg);
        // Loading by path puts the decoding off, while loading the same bytes from memory decodes
        // at once. The pair lets the late path be checked against the early one.
        const auto onDemand = Sound::load(file, 1);
        const auto atLoad = Sound::load(std::span<const std::uint8_t>(ogg), 1);
        ASSERT_TRUE(onDemand && atLoad);
        EXPECT_FALSE(onDemand->decoded());
        EXPECT_TRUE(atLoad->decoded());
        EXPECT_DOUBLE_EQ(onDemand->durationSeconds(), atLoad->durationSeconds()) << "known before decoding";
        // Asked again because the duration query in between must not have triggered the decoding.
        EXPECT_FALSE(onDemand->decoded());

        // 30000 output frames are longer than both sounds. The mono one fills 9000 of them and so
        // runs a little over three times; the stereo one, at twice the mixer's rate, fills about
        // 6172 and runs nearly five times.
        EXPECT_EQ(mixed(onDemand, 30000), mixed(atLoad, 30000)) << "the same output, looping included";
        EXPECT_TRUE(onDemand->decoded());
        EXPECT_EQ(onDemand->pcm().samples, atLoad->pcm().samples);
        EXPECT_EQ(onDemand->pcm().channels, c.channels);
        EXPECT_EQ(onDemand->pcm().sampleRate, c.rate);
    }
}

TEST(SoundLoading, AStreamCutAfterItsHeadersPlaysItsBeginningAndBrokenHeadersGiveNoSound) {
    TempDir dir;
    const PcmData source = sine(1, 44100, 300.0, 0.5, 10 * 44100);
    const auto bytes = encodeOgg(source);
    writeFile(dir.path() / "half.ogg",
              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    writeFile(dir.path() / "headless.ogg", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40));

    const auto half = Sound::load((dir.path() / "half.ogg").string(), 0);
    ASSERT_TRUE(half);
    const auto decoded =
        platform::decodeOgg(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    ASSERT_TRUE(decoded);
    // Loading by path succeeded on the headers alone, so the cut shows up at the decode that pcm()
    // needs. It must then give the same beginning as decoding the bytes directly.
    EXPECT_EQ(half->pcm().samples, decoded->samples);
    // Damaged headers are reported at load, even though the audio itself would be decoded later.
    EXPECT_FALSE(Sound::load((dir.path() / "headless.ogg").string(), 0));
}

TEST(SoundLoading, MissingOrUnknownSourcesGiveNoSound) {
    TempDir dir;
    writeFile(dir.path() / "text.ogg", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(Sound::load((dir.path() / "absent.ogg").string(), 0));
    EXPECT_FALSE(Sound::load((dir.path() / "text.ogg").string(), 0));
    EXPECT_FALSE(Sound::load(std::string("incbin::data\\snd\\noSuchSound.ogg"), 0));
    EXPECT_FALSE(Sound::fromPcm(PcmData{1, 44100, {}}, 0));
    // Three samples are one whole frame of three channels, so the channel count is what gets this
    // refused.
    EXPECT_FALSE(Sound::fromPcm(PcmData{3, 44100, {1, 2, 3}}, 0));
    EXPECT_FALSE(Sound::fromPcm(PcmData{1, 0, {1}}, 0));
}

} // namespace
