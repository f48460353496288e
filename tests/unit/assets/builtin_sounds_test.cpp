// The built-in sounds: every one decodes through vorbisfile, none clips, "blank" is silent,
// and the looping ones join their end to their start without a jump.

#include "skin_table.hpp"

#include "platform/embedded_files.hpp"

#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Each embedded Ogg file is decoded from memory into float samples, and the tests measure those.
// Memory is a cursor over bytes it does not own; vorbisfile moves it through the read, seek and
// tell callbacks while decodeOgg() collects the first channel. The suite registers the files once,
// and sound() gives nullopt for an unknown name as well as for a failed decode. The tests then
// judge format and peak, the outer samples of one-shot sounds, and the join of looping ones.
struct Memory {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

std::size_t readMem(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    // The subtraction needs pos to stay within size, which seekMem guarantees; at the end n is 0,
    // which signals the end of the data.
    const std::size_t n = std::min(size * count, m->size - m->pos);
    std::memcpy(out, m->data + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}

int seekMem(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos) : static_cast<ogg_int64_t>(m->size));
    const ogg_int64_t target = base + offset;
    // The position just past the last byte is valid, as vorbisfile seeks to the end to find the
    // length. A refused seek leaves pos unchanged.
    if (target < 0 || target > static_cast<ogg_int64_t>(m->size)) return -1;
    m->pos = static_cast<std::size_t>(target);
    return 0;
}

long tellMem(void* source) { return static_cast<long>(static_cast<Memory*>(source)->pos); }

struct Decoded {
    int rate = 0, channels = 0;
    std::vector<float> samples;  // first channel
};

std::optional<Decoded> decodeOgg(const platform::EmbeddedFile& file) {
    Memory mem{file.data, file.size, 0};
    OggVorbis_File vf;
    // There is no close callback because the bytes are not owned; mem must outlive vf.
    ov_callbacks callbacks{readMem, seekMem, nullptr, tellMem};
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
    Decoded out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // n counts samples per channel, and pcm points into the library's own buffers, so they are
        // copied before the next read.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A gap or damaged packet also gives a negative value, so it fails the whole decode.
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

class BuiltinSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::registerBuiltinFiles(); }
    static std::optional<Decoded> sound(const std::string& stem) {
        auto file = platform::findEmbeddedFile("data\\snd\\" + stem + ".ogg");
        if (!file) return std::nullopt;
        return decodeOgg(*file);
    }
};

TEST_F(BuiltinSounds, EverySoundDecodesAndNoneClips) {
    for (const auto& stem : kelvoran_test::embeddedSoundStems()) {
        SCOPED_TRACE(stem);
        auto s = sound(stem);
        ASSERT_TRUE(s) << "does not decode";
        EXPECT_EQ(s->channels, 1);
        EXPECT_EQ(s->rate, 44100);
        ASSERT_FALSE(s->samples.empty());
        float peak = 0;
        for (float v : s->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.99f) << "clips";
        if (stem == "blank") {
            EXPECT_LT(peak, 1e-3f) << "blank must be silence";
        } else {
            EXPECT_GT(peak, 0.3f) << "too quiet";
        }
    }
}

TEST_F(BuiltinSounds, OneShotSoundsStartAndEndQuietly) {
    const auto& loops = kelvoran_test::loopingSoundStems();
    for (const auto& stem : kelvoran_test::embeddedSoundStems()) {
        if (std::find(loops.begin(), loops.end(), stem) != loops.end()) continue;
        SCOPED_TRACE(stem);
        auto s = sound(stem);
        ASSERT_TRUE(s);
        // Full scale is 1.0; a one-shot sound that begins or ends far from zero would click.
        EXPECT_LT(std::fabs(s->samples.front()), 0.02f);
        EXPECT_LT(std::fabs(s->samples.back()), 0.02f);
    }
}

TEST_F(BuiltinSounds, LoopingSoundsJoinWithoutAJump) {
    for (const auto& stem : kelvoran_test::loopingSoundStems()) {
        SCOPED_TRACE(stem);
        auto s = sound(stem);
        ASSERT_TRUE(s);
        const auto& x = s->samples;
        // Keeps the two 220-sample windows below from overlapping.
        ASSERT_GT(x.size(), 1000u);
        // The step across the join must look like any other step of the sound: no larger than
        // a few times the typical sample-to-sample change, nor than a small absolute bound.
        double sum = 0;
        for (std::size_t i = 1; i < x.size(); ++i) sum += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        const double rmsStep = std::sqrt(sum / (x.size() - 1));
        const double seam = std::fabs(x.back() - x.front());
        // An rms step of 0.01 allows a jump of 0.04, while for one of 0.001 the fixed 0.02
        // applies.
        EXPECT_LE(seam, std::max(0.02, 4.0 * rmsStep)) << "rms step " << rmsStep;
        // And the level just before the join matches the level just after it (no drop-out or
        // swell at the loop).
        auto rms = [&](std::size_t from, std::size_t n) {
            double acc = 0;
            for (std::size_t i = from; i < from + n; ++i) acc += x[i] * x[i];
            return std::sqrt(acc / n);
        };
        // About 5 ms at 44100 Hz.
        const std::size_t window = 220;
        const double head = rms(0, window), tail = rms(x.size() - window, window);
        // With a head of 0.4 the limit is 0.22: a tail of 0.25 passes, one of 0.1 does not.
        EXPECT_LE(std::fabs(head - tail), 0.5 * std::max(head, tail) + 0.02) << head << " vs " << tail;
    }
}

} // namespace
