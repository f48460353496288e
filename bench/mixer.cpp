// The software mixer's cost: 32 channels playing at once, mixed into 44.1 kHz stereo through a
// capture output in the periods the mixing thread uses. Budget: under 2 % of one core, that
// is under 20 ms of CPU time per second of sound.

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/capture_output.hpp"
#include "platform/audio/mixer_driver.hpp"
#include "platform/audio/software_mixer.hpp"
#include "platform/audio/sound.hpp"
#include "platform/audio/threaded_output.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace {

// Largest accepted ratio of CPU seconds to seconds of mixed sound; a ratio equal to it already
// fails.
constexpr double kBudget = 0.02;

// Counts CPU time of the calling thread only, so time spent preempted is left out, and so would be
// any mixing done on another thread.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Two seconds of noise-like sound, so that no cache or branch pattern flatters the mixer.
std::shared_ptr<platform::Sound> makeSound(int channels, int sampleRate, unsigned seed) {
    // A fixed seed repeats the same samples on each run, so results stay comparable.
    std::mt19937 random(seed);
    // The range fits in 16 bits, so the narrowing cast below loses nothing.
    std::uniform_int_distribution<int> value(-12000, 12000);
    platform::PcmData pcm;
    pcm.channels = channels;
    pcm.sampleRate = sampleRate;
    pcm.samples.resize(static_cast<std::size_t>(2 * sampleRate * channels));
    for (auto& s : pcm.samples) s = static_cast<std::int16_t>(value(random));
    // Looping keeps a two-second sound playing however many iterations the benchmark runs.
    return platform::Sound::fromPcm(std::move(pcm), platform::kSoundLoop);
}

void MixThirtyTwoChannels(benchmark::State& state) {
    auto output = std::make_unique<platform::CaptureOutput>();
    // Taken before the move, since ownership passes to the driver; the pointer must not be used
    // after the driver is gone.
    platform::CaptureOutput* capture = output.get();
    platform::MixerDriver driver(std::move(output));
    std::string error;
    if (!driver.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Mono and stereo at several sample rates; i % 4 below gives each sound to eight channels.
    const std::shared_ptr<platform::Sound> sounds[] = {
        makeSound(1, 44100, 1), makeSound(1, 22050, 2), makeSound(2, 44100, 3), makeSound(2, 32000, 4)};
    std::vector<std::shared_ptr<platform::AudioChannel>> channels;
    for (int i = 0; i < 32; ++i) {
        auto channel = driver.allocChannel();
        channel->setVolume(0.2f + 0.025f * i);
        channel->setPan(-1.0f + 2.0f * i / 31.0f);
        channel->setRate(0.5f + 0.05f * i); // 0.5 .. 2.05: every voice resamples
        channel->play(sounds[i % 4]);
        channels.push_back(std::move(channel));
    }

    std::vector<std::int16_t> period(platform::ThreadedOutput::kPeriodFrames * platform::kMixerChannels);
    // The added period makes up for the integer division, so a pass covers at least one second.
    // With 512-frame periods at 44100 Hz, 86 + 1 periods give 44544 frames, about 1.01 s, which
    // audioSeconds accounts for.
    const std::size_t periodsPerSecond = platform::kMixerSampleRate / platform::ThreadedOutput::kPeriodFrames + 1;
    const double audioSeconds =
        static_cast<double>(periodsPerSecond * platform::ThreadedOutput::kPeriodFrames) / platform::kMixerSampleRate;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        for (std::size_t p = 0; p < periodsPerSecond; ++p) capture->pullInto(period);
        cpuSeconds += threadCpuSeconds() - start;
        benchmark::DoNotOptimize(period.data());
    }
    // For example, 1.5 s of CPU over 100 passes of 1.01 s gives about 0.0149, within budget.
    const double ratio = cpuSeconds / (audioSeconds * static_cast<double>(state.iterations()));
    state.counters["cpu_per_audio_second"] = ratio;
    state.counters["playing_channels"] = static_cast<double>(driver.mixer().playingVoices());
    // A voice that had stopped would make mixing look cheaper than it is, so the result is
    // rejected.
    if (driver.mixer().playingVoices() != 32) state.SkipWithError("not every channel was playing");
    if (ratio >= kBudget) state.SkipWithError("over the budget of 2% of one core");
}

} // namespace

BENCHMARK(MixThirtyTwoChannels)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
