#pragma once
// A small synthesiser kit for the built-in sounds: mono buffers at the generator's sample rate,
// oscillators with pitch and amplitude curves, noise, filters, envelopes and a room echo.

#include "rng.hpp"

#include <functional>
#include <vector>

namespace assetgen {

/// Mono samples in -1..1 at kSampleRate.
using Buffer = std::vector<float>;

/// A value over time: seconds since the start of the event to a number.
using Curve = std::function<double(double)>;

/// Number of samples in `seconds`.
std::size_t samplesFor(double seconds);
/// A silent buffer `seconds` long.
Buffer silence(double seconds);

/// Oscillator wave shapes.
enum class Wave { Sine, Triangle, Square, Saw };

/// Adds a tone starting at `at` seconds and lasting `duration`: frequency (Hz) and amplitude
/// follow their curves; the phase is integrated so pitch sweeps stay smooth.
void addTone(Buffer& out, double at, double duration, Wave wave, const Curve& freq, const Curve& amp);
/// Adds white noise shaped by `amp`, drawn from `rng`.
void addNoise(Buffer& out, double at, double duration, const Curve& amp, Rng& rng);
/// Adds a struck metal or glass body: inharmonic partials (ratios to `base` Hz) each decaying
/// with its own time constant `decay` / ratio.
void addBell(Buffer& out, double at, double base, std::initializer_list<double> ratios, double decay, double gain);
/// Adds `src` into `out` starting at `at` seconds, times `gain` (grows `out` when needed).
void mixInto(Buffer& out, const Buffer& src, double at, double gain);

/// Resonant low-pass (cutoff in Hz over time, resonance q about 0.7..8), in place.
void lowPass(Buffer& b, const Curve& cutoff, double q = 0.707);
/// Resonant high-pass, in place.
void highPass(Buffer& b, const Curve& cutoff, double q = 0.707);
/// Band-pass around a centre frequency over time, in place.
void bandPass(Buffer& b, const Curve& centre, double q);
/// A light room: a few feedback echoes mixed in at `wet`, in place (the buffer grows by the tail).
void room(Buffer& b, double size, double wet);

/// Percussive envelope: linear attack then exponential decay with time constant `tau`.
Curve perc(double attack, double tau);
/// Attack, hold at 1, release (seconds): a flat tone with soft ends.
Curve hold(double attack, double length, double release);
/// Constant value.
Curve constant(double v);
/// Straight line from a to b over `duration` seconds, then b.
Curve ramp(double a, double b, double duration);
/// Exponential glide from a to b over `duration` seconds, then b.
Curve glide(double a, double b, double duration);

/// Makes a buffer that loops seamlessly: `make` must render at least length + fade seconds; the
/// tail beyond `length` is cross-faded into the head, so the last sample leads into the first.
Buffer seamlessLoop(const Buffer& rendered, double length, double fade);

/// Frequency of a note: semitones above A4 (440 Hz).
double note(double semitonesFromA4);

} // namespace assetgen
