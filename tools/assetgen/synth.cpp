/*
 * Renders and shapes mono sample buffers. The add functions and mixInto sum into a buffer, growing
 * it when an event runs past its end, so events can be layered in any order; the filters and room
 * then rework the whole buffer in place, and so affect only what was added before them. Pitch,
 * loudness and cutoff are Curve functions of seconds, built by helpers such as perc and glide.
 * Nothing here limits the sum to -1..1, so levels must be kept in hand by the gains.
 */
#include "synth.hpp"

#include "sound_catalogue.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kTau = 6.283185307179586;

void ensure(Buffer& b, std::size_t n) {
    if (b.size() < n) b.resize(n, 0.0f);
}

double waveAt(Wave w, double phase) {
    // Keeps only the fraction of the phase, also for negative values, so callers can let it grow.
    // Sine and square start at 0, triangle and saw at -1.
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square: return std::tanh(6 * std::sin(kTau * p));  // rounded edges, no hard steps
    case Wave::Saw: return 2 * p - 1 - 0.15 * std::sin(kTau * p);
    }
    return 0;
}

// Robert Bristow-Johnson's biquad, coefficients recomputed every 32 samples as the curve moves.
enum class Kind { Low, High, Band };
void biquad(Buffer& b, Kind kind, const Curve& freq, double q) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The first pass always enters here, so the zero coefficients above are never used for a
        // sample.
        if (i % 32 == 0) {
            // The cutoff is held below half the sample rate, where the formulas stop being usable,
            // and above zero, where the filter would degenerate.
            const double f = std::clamp(freq(static_cast<double>(i) / kSampleRate), 20.0, kSampleRate * 0.45);
            const double w = kTau * f / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
            const double a0 = 1 + alpha;
            switch (kind) {
            case Kind::Low: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
            case Kind::High: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
            case Kind::Band: b0 = alpha; b1 = 0; b2 = -alpha; break;
            }
            b0 /= a0;
            b1 /= a0;
            b2 /= a0;
            a1 = -2 * c / a0;
            a2 = (1 - alpha) / a0;
        }
        const double x = b[i];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        b[i] = static_cast<float>(y);
    }
}

} // namespace

// Rounds to the nearest sample and turns negative times into 0, so an event placed before the
// start begins at the start.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate + 0.5); }

Buffer silence(double seconds) { return Buffer(samplesFor(seconds), 0.0f); }

void addTone(Buffer& out, double at, double duration, Wave wave, const Curve& freq, const Curve& amp) {
    const std::size_t start = samplesFor(at), n = samplesFor(duration);
    ensure(out, start + n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[start + i] += static_cast<float>(amp(t) * waveAt(wave, phase));
        // Adding up frequency per sample, rather than computing freq * t, keeps the wave
        // continuous when the pitch moves.
        phase += freq(t) / kSampleRate;
    }
}

void addNoise(Buffer& out, double at, double duration, const Curve& amp, Rng& rng) {
    const std::size_t start = samplesFor(at), n = samplesFor(duration);
    ensure(out, start + n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[start + i] += static_cast<float>(amp(t) * rng.range(-1.0, 1.0));
    }
}

void addBell(Buffer& out, double at, double base, std::initializer_list<double> ratios, double decay, double gain) {
    int k = 0;
    for (double r : ratios) {
        Buffer partial;
        // Higher partials fade faster by the square root of their ratio: a ratio of 4 halves the
        // time constant. Ratios must be positive.
        const double tau = decay / std::sqrt(r);
        // After six time constants the envelope is down to about 0.0025, so the cut at the end is
        // barely audible.
        addTone(partial, 0, tau * 6, Wave::Sine, constant(base * r), perc(0.001, tau));
        mixInto(out, partial, at, gain / (1 + 0.6 * k));
        ++k;
    }
}

// `src` must be a different buffer from `out`, since growing `out` would change `src` while it is
// being read.
void mixInto(Buffer& out, const Buffer& src, double at, double gain) {
    const std::size_t start = samplesFor(at);
    ensure(out, start + src.size());
    for (std::size_t i = 0; i < src.size(); ++i) out[start + i] += static_cast<float>(src[i] * gain);
}

void lowPass(Buffer& b, const Curve& cutoff, double q) { biquad(b, Kind::Low, cutoff, q); }
void highPass(Buffer& b, const Curve& cutoff, double q) { biquad(b, Kind::High, cutoff, q); }
void bandPass(Buffer& b, const Curve& centre, double q) { biquad(b, Kind::Band, centre, q); }

void room(Buffer& b, double size, double wet) {
    const std::size_t tail = samplesFor(size * 1.2);
    const std::size_t n = b.size();
    Buffer out(n + tail, 0.0f);
    std::copy(b.begin(), b.end(), out.begin());
    const double delays[4] = {0.0297, 0.0371, 0.0411, 0.0437};
    for (double d : delays) {
        const std::size_t step = samplesFor(d * size * 4);
        if (step == 0) continue;
        double g = wet;
        // Echoes are copied from the dry input `b`, not from `out`, so the four delay lines do not
        // feed each other. With wet 0.3 the gains run 0.3, 0.18, 0.108 and so on, stopping at 0.01
        // or at the end of the tail.
        for (std::size_t offset = step; offset < n + tail && g > 0.01; offset += step, g *= 0.6) {
            for (std::size_t i = 0; i < n && i + offset < out.size(); ++i) out[i + offset] += static_cast<float>(b[i] * g * 0.25);
        }
    }
    b.swap(out);
}

Curve perc(double attack, double tau) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); };
}

Curve hold(double attack, double length, double release) {
    // With length 0.5 and release 0.1, the level at 0.45 s is 0.5. The release is counted inside
    // the length, not after it.
    return [=](double t) {
        if (t < attack) return t / attack;
        if (t < length - release) return 1.0;
        return std::max(0.0, (length - t) / release);
    };
}

Curve constant(double v) {
    return [=](double) { return v; };
}

Curve ramp(double a, double b, double duration) {
    return [=](double t) { return t >= duration ? b : a + (b - a) * t / duration; };
}

Curve glide(double a, double b, double duration) {
    // Equal times give equal ratios: 200 to 800 passes 400 halfway. Both ends must be non-zero and
    // share a sign.
    return [=](double t) { return t >= duration ? b : a * std::pow(b / a, t / duration); };
}

Buffer seamlessLoop(const Buffer& rendered, double length, double fade) {
    const std::size_t n = samplesFor(length), f = samplesFor(fade);
    Buffer out(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) out[i] = i < rendered.size() ? rendered[i] : 0.0f;
    // Equal-power blend of the rendered tail (which follows sample n - 1) into the head.
    for (std::size_t i = 0; i < f && i < n; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / f;
        // The squares of the two gains add up to 1, which keeps the loudness of unrelated signals
        // level through the fade.
        const double tailGain = std::cos(t * kTau / 4), headGain = std::sin(t * kTau / 4);
        const float tail = n + i < rendered.size() ? rendered[n + i] : 0.0f;
        out[i] = static_cast<float>(tail * tailGain + out[i] * headGain);
    }
    return out;
}

double note(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

} // namespace assetgen
