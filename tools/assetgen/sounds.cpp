// The recipes of the built-in sounds. Each is synthesised from oscillators, noise, filters and
// envelopes with its own fixed random stream, so every build makes the same sounds.

#include "sounds.hpp"

#include "synth.hpp"

#include <cmath>

namespace assetgen {
namespace {

// In the curves below, sin(kTau * f * t) swings f times a second, while sin(kPi * x) for x from 0
// to 1 is a single hump that starts and ends at zero.
constexpr double kTau = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// Filtered noise burst.
Buffer noiseBurst(Rng& rng, double duration, const Curve& amp, const Curve& cutoff, bool band = false, double q = 1.0) {
    Buffer b;
    addNoise(b, 0, duration, amp, rng);
    // The filter runs over the whole buffer. Building each burst in a buffer of its own and mixing
    // it in later keeps the filter off sounds that are already there.
    if (band) bandPass(b, cutoff, q);
    else lowPass(b, cutoff, q);
    return b;
}

// A quick pitch sweep with a percussive envelope.
void chirp(Buffer& b, double at, double from, double to, double duration, Wave wave, double gain) {
    // The tone lasts three times the sweep so that the envelope can die away after the pitch has
    // arrived: a 0.12 s sweep gets a 0.36 s tone. The lambda is there to scale the envelope by
    // gain.
    addTone(b, at, duration * 3, wave, glide(from, to, duration), [=](double t) { return gain * perc(0.004, duration * 0.45)(t); });
}

// One size value scales length, number of droplets and body together. Size 1.0 gives 0.75 s of
// noise and 20 droplets; size 0.15 gives 0.325 s and 8, as the count 8.1 is cut to a whole number.
Buffer splashOf(Rng& rng, double size) {
    Buffer b;
    // The impact: a broad noise burst whose brightness falls as the water closes.
    mixInto(b, noiseBurst(rng, 0.25 + 0.5 * size, perc(0.003, 0.06 + 0.18 * size), glide(6000, 800, 0.3 + 0.4 * size)), 0, 1.0);
    // Spray and droplets falling back.
    for (int i = 0; i < static_cast<int>(6 + 14 * size); ++i) {
        // Droplets start at least 50 ms after the impact, and for size 1.0 at most 0.85 s after
        // it.
        const double at = 0.05 + rng.range(0, 0.2 + 0.6 * size);
        chirp(b, at, rng.range(900, 2200), rng.range(1800, 3600), 0.02, Wave::Sine, rng.range(0.05, 0.18));
    }
    // A low body for big splashes.
    addTone(b, 0, 0.3 + 0.3 * size, Wave::Sine, glide(120, 55, 0.3), perc(0.005, 0.08 + 0.12 * size));
    return b;
}

// The pitch starts 1.6 times too high and drops to its target within 40 ms, which makes the
// "boing": 330 starts at 528. A 3 % wobble at 28 Hz stays on top, and a short noise click marks
// the contact.
Buffer bumper(Rng& rng, double pitch) {
    Buffer b;
    addTone(b, 0, 0.45, Wave::Sine, [=](double t) { return pitch * (1.6 - 0.6 * std::min(1.0, t / 0.04)) * (1 + 0.03 * std::sin(kTau * 28 * t)); },
            perc(0.002, 0.09));
    addTone(b, 0, 0.3, Wave::Triangle, glide(pitch * 2.01, pitch * 1.5, 0.2), perc(0.002, 0.05));
    mixInto(b, noiseBurst(rng, 0.03, perc(0.0005, 0.006), constant(5000)), 0, 0.5);
    return b;
}

// Plays pairs of note number and length in beats. Each note rings on for three decays past its
// beats, so neighbours overlap. With step 0.08 and decay 0.12, a two-beat note lasts 0.16 + 0.36 =
// 0.52 s and its decay doubles to 0.24.
Buffer melody(std::initializer_list<std::pair<double, double>> notes, double step, Wave wave, double decay) {
    Buffer b;
    double at = 0;
    for (const auto& [semis, beats] : notes) {
        // Note numbers of -100 and below are rests: no tone is added, but the time still advances.
        if (semis > -100) {
            const double f = note(semis);
            addTone(b, at, step * beats + decay * 3, wave, constant(f), perc(0.01, decay * std::max(1.0, beats)));
            // A sine one octave up at a quarter of the level brightens the note; its decay does
            // not grow with the beats.
            addTone(b, at, step * beats + decay * 3, Wave::Sine, constant(f * 2), [=](double t) { return 0.25 * perc(0.01, decay)(t); });
        }
        at += step * beats;
    }
    return b;
}

// Like the other loops here, this renders at least length + fade seconds, so that seamlessLoop has
// surplus sound to work with at the seam.
Buffer ambiantForest(Rng& rng) {
    const double length = 8.0, fade = 0.6;
    Buffer b;
    // A soft bed of leaves in the wind, swelling slowly.
    mixInto(b, noiseBurst(rng, length + fade, [](double t) { return 0.12 + 0.05 * std::sin(kTau * t / 4.3); }, constant(900)), 0, 1.0);
    // Birds: short trills of frequency-modulated chirps scattered through the loop.
    for (int i = 0; i < 9; ++i) {
        // The latest start is 7.4 s. A trill of five notes adds at most 4 * 0.12 + 0.09 = 0.57 s,
        // so it ends before the 8 s loop does and no bird is cut at the seam.
        const double at = rng.range(0.1, length - 0.6);
        const double base = rng.range(2200, 3800);
        const int notes = rng.integer(2, 5);
        for (int k = 0; k < notes; ++k) {
            // The spacing is drawn anew for each note, so the trill is slightly uneven.
            const double start = at + k * rng.range(0.07, 0.12);
            addTone(b, start, 0.09, Wave::Sine,
                    [=](double t) { return base * (1 + 0.25 * std::sin(kTau * 30 * t)) * (1 + 0.6 * t / 0.09); },
                    [=](double t) { return 0.13 * std::sin(kPi * std::min(1.0, t / 0.09)); });
        }
    }
    return seamlessLoop(b, length, fade);
}

} // namespace

Buffer soundAccelerator(Rng& rng) {
    // A rising hum that pulses four times a loop, over a wind of filtered noise.
    const double length = 2.0;
    // Pitch, loudness and both filters follow the same 2 Hz sine, so hum and air pulse together.
    // Two seconds hold four whole cycles, which puts the modulation back at its starting point
    // when the loop repeats.
    Buffer b;
    addTone(b, 0, length + 0.3, Wave::Saw, [](double t) { return 110 * (1 + 0.05 * std::sin(kTau * t * 2)); },
            [](double t) { return 0.25 * (0.6 + 0.4 * std::sin(kTau * t * 2)); });
    // This must come before the air is mixed in, or the air would be low-passed too.
    lowPass(b, [](double t) { return 900 + 600 * std::sin(kTau * t * 2); }, 2.0);
    Buffer air = noiseBurst(rng, length + 0.3, [](double t) { return 0.25 + 0.1 * std::sin(kTau * t * 2); },
                            [](double t) { return 1500 + 800 * std::sin(kTau * t * 2); }, true, 1.2);
    mixInto(b, air, 0, 1.0);
    return seamlessLoop(b, length, 0.25);
}

Buffer soundAmbiantForest(Rng& rng) { return ambiantForest(rng); }

Buffer soundAnvilHit(Rng& rng) {
    Buffer b;
    addBell(b, 0, 420, {1.0, 2.76, 5.4, 8.93, 13.3}, 0.35, 0.5);
    mixInto(b, noiseBurst(rng, 0.05, perc(0.0005, 0.01), constant(6000)), 0, 0.8);
    addTone(b, 0, 0.3, Wave::Sine, glide(110, 70, 0.2), perc(0.002, 0.06));
    return b;
}

// The generator is not needed, but the parameter has to stay so that the function fits the
// catalogue's Recipe type.
Buffer soundBlank(Rng&) { return silence(0.1); }

Buffer soundBlip(Rng&) {
    // The default sound loops: a soft blip in the middle of a rest, so the loop starts and ends
    // in silence.
    Buffer b = silence(0.5);
    // From 0.19 to 0.31 s, the tone leaves 0.19 s of rest on either side.
    addTone(b, 0.19, 0.12, Wave::Triangle, constant(880), hold(0.005, 0.12, 0.05));
    return b;
}

Buffer soundBlipWrite(Rng&) {
    Buffer b;
    addTone(b, 0, 0.05, Wave::Square, constant(1500), hold(0.002, 0.035, 0.02));
    lowPass(b, constant(5000));
    return b;
}

// Four bursts of 0.2 s start only 60 ms apart, so they blend into one rustle. Each is brighter
// than the last, from 3000 up to 5400.
Buffer soundBush(Rng& rng) {
    Buffer b;
    for (int i = 0; i < 4; ++i) {
        mixInto(b, noiseBurst(rng, 0.2, perc(0.01, 0.05), constant(3000 + 800 * i), true, 0.9), i * 0.06, 0.8);
    }
    return b;
}

Buffer soundChain(Rng& rng) {
    Buffer b;
    // The random shift of up to 20 ms is smaller than the 35 ms spacing, so the links sound uneven
    // but never change order.
    for (int i = 0; i < 5; ++i) addBell(b, i * 0.035 + rng.range(0, 0.02), rng.range(2400, 3400), {1.0, 2.4, 3.9}, 0.05, 0.35);
    return b;
}

// A noise snap and a ringing link come first; three quieter, higher links follow from 0.12 s on,
// 70 ms apart.
Buffer soundChainBreak(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.06, perc(0.0005, 0.012), constant(7000)), 0, 1.0);
    addBell(b, 0.005, 1800, {1.0, 2.7, 4.3}, 0.18, 0.5);
    for (int i = 0; i < 3; ++i) addBell(b, 0.12 + i * 0.07, rng.range(2600, 3400), {1.0, 2.3}, 0.05, 0.25);
    return b;
}

Buffer soundClic(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.01, perc(0.0002, 0.002), constant(8000)), 0, 0.7);
    addTone(b, 0, 0.04, Wave::Sine, constant(3000), perc(0.0005, 0.008));
    return b;
}

// Two overlapping sweeps each fall by an octave while the noise darkens. soundOpening is the
// counterpart, with rising sweeps and brightening noise; change them as a pair.
Buffer soundClosing(Rng& rng) {
    Buffer b;
    chirp(b, 0, 900, 450, 0.12, Wave::Triangle, 0.5);
    chirp(b, 0.1, 600, 300, 0.12, Wave::Triangle, 0.4);
    mixInto(b, noiseBurst(rng, 0.25, hold(0.05, 0.25, 0.15), glide(3000, 600, 0.25)), 0, 0.25);
    return b;
}

Buffer soundCrateFalling(Rng& rng) {
    Buffer b;
    addTone(b, 0, 0.35, Wave::Sine, glide(130, 70, 0.2), perc(0.002, 0.07));
    mixInto(b, noiseBurst(rng, 0.15, perc(0.001, 0.03), constant(700), true, 1.5), 0, 1.0);
    // A second knock 90 ms later, lower and at half the level, reads as the crate settling.
    mixInto(b, noiseBurst(rng, 0.1, perc(0.001, 0.02), constant(550), true, 1.5), 0.09, 0.5);
    return b;
}

// The creak comes from the 37 Hz factor, which swings the loudness between 0 and full and chops
// the tone into grains. The pitch meanwhile sways by 50 Hz around a slow rise, and the band-pass
// leaves a narrow, woody part of the saw.
Buffer soundCrik(Rng&) {
    Buffer b;
    addTone(b, 0, 0.5, Wave::Saw, [](double t) { return 170 + 50 * std::sin(kTau * 3 * t) + 30 * t; },
            [](double t) { return hold(0.05, 0.5, 0.15)(t) * (0.5 + 0.5 * std::sin(kTau * 37 * t)); });
    bandPass(b, constant(900), 3.0);
    return b;
}

Buffer soundCrunch(Rng& rng) {
    Buffer b;
    for (int i = 0; i < 6; ++i) {
        mixInto(b, noiseBurst(rng, 0.05, perc(0.001, 0.012), constant(rng.range(2000, 4500)), true, 1.2), i * 0.05 + rng.range(0, 0.02), 1.0);
    }
    return b;
}

Buffer soundDeath(Rng&) {
    Buffer b;
    // The pitch falls from 420 to 120 Hz in 0.8 s; the min holds it there for the last 0.1 s
    // instead of letting it sink further. A 6 % vibrato at 7 Hz runs throughout.
    addTone(b, 0, 0.9, Wave::Square, [](double t) { return (420 - 300 * std::min(1.0, t / 0.8)) * (1 + 0.06 * std::sin(kTau * 7 * t)); },
            hold(0.01, 0.9, 0.3));
    lowPass(b, glide(3000, 600, 0.9));
    return b;
}

// The second knock comes 70 ms later and lower in both parts: noise at 1400 after 1800, tone at
// 750 after 900.
Buffer soundDomino(Rng& rng) {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        mixInto(b, noiseBurst(rng, 0.04, perc(0.0005, 0.008), constant(1800 - 400 * i), true, 3.0), i * 0.07, 1.0);
        addTone(b, i * 0.07, 0.05, Wave::Sine, constant(900 - 150 * i), perc(0.001, 0.01));
    }
    return b;
}

Buffer soundHardSplash(Rng& rng) { return splashOf(rng, 1.0); }
Buffer soundMediumSplash(Rng& rng) { return splashOf(rng, 0.55); }
Buffer soundSmallSplash(Rng& rng) { return splashOf(rng, 0.15); }

Buffer soundHit(Rng& rng) {
    Buffer b;
    addTone(b, 0, 0.15, Wave::Sine, glide(300, 140, 0.08), perc(0.001, 0.03));
    mixInto(b, noiseBurst(rng, 0.04, perc(0.0005, 0.008), constant(2500), true, 1.0), 0, 0.6);
    return b;
}

// Two steps down, 330 then 247 Hz, with a 20 ms gap between them. soundValidation steps up
// instead, which is what tells the two apart.
Buffer soundInvalidation(Rng&) {
    Buffer b;
    addTone(b, 0, 0.14, Wave::Square, constant(330), hold(0.005, 0.13, 0.04));
    addTone(b, 0.16, 0.22, Wave::Square, constant(247), hold(0.005, 0.22, 0.08));
    lowPass(b, constant(2200));
    return b;
}

Buffer soundJump(Rng&) {
    Buffer b;
    chirp(b, 0, 300, 700, 0.12, Wave::Triangle, 0.7);
    return b;
}

Buffer soundJumper(Rng&) {
    // A spring: a pitch that shoots up, wobbling as the coil rings down.
    Buffer b;
    // The pitch climbs from 140 to 560 Hz in 70 ms. The 18 Hz wobble starts at 12 % and shrinks to
    // about a third of that after 0.25 s.
    addTone(b, 0, 0.6, Wave::Triangle,
            [](double t) { return (140 + 420 * std::min(1.0, t / 0.07)) * (1 + 0.12 * std::sin(kTau * 18 * t) * std::exp(-t / 0.25)); },
            perc(0.002, 0.16));
    return b;
}

Buffer soundJumpOut(Rng& rng) {
    Buffer b = splashOf(rng, 0.1);
    chirp(b, 0.03, 500, 1200, 0.08, Wave::Sine, 0.4);
    return b;
}

Buffer soundKling(Rng&) {
    Buffer b;
    addBell(b, 0, 2100, {1.0, 2.0, 3.01, 4.2}, 0.25, 0.5);
    return b;
}

Buffer soundLeap(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.2, perc(0.01, 0.06), glide(800, 2500, 0.15), true, 1.0), 0, 0.8);
    chirp(b, 0, 250, 450, 0.1, Wave::Sine, 0.4);
    return b;
}

Buffer soundLeapUnderwater(Rng& rng) {
    Buffer b = soundLeap(rng);
    // Muffles the leap alone. The bubbles are added afterwards and so keep their brightness.
    lowPass(b, constant(700), 1.5);
    for (int i = 0; i < 6; ++i) chirp(b, 0.05 + i * 0.04, rng.range(400, 700), rng.range(900, 1400), 0.03, Wave::Sine, 0.2);
    return b;
}

Buffer soundLife(Rng&) {
    return melody({{3, 1}, {7, 1}, {10, 1}, {15, 2}}, 0.08, Wave::Triangle, 0.12);
}

Buffer soundLooseJingle(Rng&) {
    // A falling, slightly sour phrase: the game is lost.
    Buffer b = melody({{-2, 1}, {-3, 1}, {-4, 1}, {-5, 3}}, 0.28, Wave::Saw, 0.25);
    lowPass(b, constant(1800));
    // Starts with the melody's last note, at 3 * 0.28 = 0.84 s, and doubles it with a slow
    // vibrato. The melody passes through both low-passes, this tone only through the second; the
    // room comes last and so covers everything.
    addTone(b, 0.84, 1.3, Wave::Saw, [](double t) { return note(-5) * (1 + 0.015 * std::sin(kTau * 5 * t)); },
            [](double t) { return 0.3 * hold(0.02, 1.2, 0.6)(t); });
    lowPass(b, constant(2500));
    room(b, 0.6, 0.25);
    return b;
}

Buffer soundMagneticField(Rng& rng) {
    // Mains-like hum with buzzing harmonics and a slow wobble; the partials fit the loop exactly.
    const double length = 2.0;
    Buffer b;
    for (int h : {1, 2, 3, 5}) {
        // Higher harmonics are weaker, from 0.3 at 60 Hz down to 0.06 at 300 Hz.
        addTone(b, 0, length + 0.2, Wave::Sine, constant(60.0 * h), [=](double t) { return 0.3 / h * (0.8 + 0.2 * std::sin(kTau * t)); });
    }
    Buffer buzz = noiseBurst(rng, length + 0.2, constant(0.08), constant(240), true, 6.0);
    mixInto(b, buzz, 0, 1.0);
    return seamlessLoop(b, length, 0.2);
}

Buffer soundMetalHit(Rng& rng) {
    Buffer b;
    addBell(b, 0, 620, {1.0, 2.31, 3.87, 5.9}, 0.12, 0.5);
    mixInto(b, noiseBurst(rng, 0.03, perc(0.0005, 0.006), constant(5000)), 0, 0.6);
    return b;
}

Buffer soundOpening(Rng& rng) {
    Buffer b;
    chirp(b, 0, 400, 800, 0.12, Wave::Triangle, 0.45);
    chirp(b, 0.09, 600, 1200, 0.12, Wave::Triangle, 0.4);
    mixInto(b, noiseBurst(rng, 0.25, hold(0.1, 0.25, 0.1), glide(600, 3000, 0.25)), 0, 0.2);
    return b;
}

// Equal start and end pitches turn the chirps into steady notes; they are used here for their
// envelope. The first is still ringing when the second begins.
Buffer soundPick(Rng&) {
    Buffer b;
    chirp(b, 0, note(7), note(7), 0.05, Wave::Square, 0.35);
    chirp(b, 0.05, note(14), note(14), 0.08, Wave::Square, 0.35);
    lowPass(b, constant(4000));
    return b;
}

namespace {
// Stacks a major chord with its octave and the third above that. The factor pow(2, k / 12) turns
// semitones into a frequency ratio, so k = 12 doubles the base. The half-sine envelope swells from
// nothing and back over the whole length.
Buffer shimmer(Rng& rng, double base, double length) {
    Buffer b;
    for (int k : {0, 4, 7, 12, 16}) {
        addTone(b, 0, length, Wave::Sine, [=](double t) { return base * std::pow(2.0, k / 12.0) * (1 + 0.004 * std::sin(kTau * 6 * t)); },
                [=](double t) { return 0.2 * std::sin(kPi * std::min(1.0, t / length)); });
    }
    for (int i = 0; i < 8; ++i) addBell(b, rng.range(0, length * 0.7), rng.range(2500, 5000), {1.0, 2.0}, 0.06, 0.12);
    return b;
}
} // namespace

Buffer soundPortal(Rng& rng) { return shimmer(rng, note(-9), 0.8); }
Buffer soundPortalGolfBall(Rng& rng) { return shimmer(rng, note(3), 0.6); }

Buffer soundPutter(Rng& rng) {
    // The ball drops into the cup: a hollow knock, then a short rattle.
    Buffer b;
    addTone(b, 0, 0.3, Wave::Sine, glide(320, 260, 0.1), perc(0.001, 0.05));
    mixInto(b, noiseBurst(rng, 0.05, perc(0.0005, 0.01), constant(1600), true, 4.0), 0, 0.8);
    // The knocks fall at about 0.128, 0.164, 0.186 and 0.194 s, so the gaps shrink like those of a
    // ball coming to rest, and each decay is shorter too. The formula turns back after i = 4: a
    // fifth knock would land at 0.19 s, before the fourth.
    for (int i = 1; i <= 4; ++i) {
        addTone(b, 0.08 + i * 0.055 * (1 - i * 0.12), 0.12, Wave::Sine, constant(300), perc(0.001, 0.02 / i * 2));
    }
    return b;
}

Buffer soundRockCollapse(Rng& rng) {
    Buffer b;
    // A steady low rumble holds the sound together; the fourteen random thuds after it supply the
    // separate rocks.
    mixInto(b, noiseBurst(rng, 1.3, hold(0.05, 1.3, 0.7), constant(250), false, 1.0), 0, 1.2);
    for (int i = 0; i < 14; ++i) {
        const double at = rng.range(0, 1.0);
        mixInto(b, noiseBurst(rng, 0.08, perc(0.001, 0.02), constant(rng.range(300, 1200)), true, 2.0), at, rng.range(0.3, 0.8));
    }
    return b;
}

Buffer soundRockFalling(Rng& rng) {
    Buffer b;
    double at = 0;
    for (int i = 0; i < 7; ++i) {
        // Each impact is a tenth quieter than the one before, from 1.0 down to 0.4.
        mixInto(b, noiseBurst(rng, 0.07, perc(0.001, 0.018), constant(rng.range(500, 1400)), true, 2.5), at, 1.0 - i * 0.1);
        addTone(b, at, 0.1, Wave::Sine, constant(rng.range(120, 200)), perc(0.001, 0.02));
        // The gaps add up at random, so the last of the seven impacts starts no later than 6 *
        // 0.14 = 0.84 s.
        at += rng.range(0.07, 0.14);
    }
    return b;
}

Buffer soundRoundBumper(Rng& rng) { return bumper(rng, 330); }
Buffer soundRoundBumperLight(Rng& rng) { return bumper(rng, 520); }
Buffer soundRoundBumperMedium(Rng& rng) { return bumper(rng, 420); }

Buffer soundSluggish(Rng& rng) {
    // Slow wet squelches of a crawling snail, four per loop.
    const double length = 1.6;
    Buffer b;
    // The max silences the negative half of each cycle, and the cube narrows what is left into
    // short squelches: a sine of 0.5 gives only 0.125. At 2.5 Hz, 1.6 s hold exactly four cycles.
    Buffer wet = noiseBurst(rng, length + 0.2, [](double t) { return 0.35 * std::pow(std::max(0.0, std::sin(kTau * 2.5 * t)), 3); },
                            [](double t) { return 500 + 300 * std::sin(kTau * 2.5 * t); }, true, 3.0);
    mixInto(b, wet, 0, 1.0);
    // Here the max is essential: squaring alone would turn the silent half-cycles into extra
    // pulses.
    addTone(b, 0, length + 0.2, Wave::Sine, [](double t) { return 90 + 20 * std::sin(kTau * 2.5 * t); },
            [](double t) { return 0.15 * std::pow(std::max(0.0, std::sin(kTau * 2.5 * t)), 2); });
    return seamlessLoop(b, length, 0.2);
}

Buffer soundSmoch(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.25, perc(0.002, 0.05), glide(2500, 300, 0.15), false, 3.0), 0, 1.0);
    addTone(b, 0, 0.2, Wave::Sine, glide(200, 80, 0.12), perc(0.002, 0.04));
    return b;
}

Buffer soundSpawn(Rng& rng) {
    Buffer b;
    // Six bells climb in equal steps of two note numbers, 45 ms apart, with the frequency doubled
    // to lift them an octave.
    for (int i = 0; i < 6; ++i) addBell(b, i * 0.045, note(12 + 2 * i) * 2, {1.0, 2.0}, 0.05, 0.25);
    mixInto(b, noiseBurst(rng, 0.3, hold(0.05, 0.3, 0.2), glide(2000, 8000, 0.3), true, 1.0), 0, 0.15);
    return b;
}

Buffer soundStick(Rng& rng) {
    Buffer b;
    // The high q makes the falling cutoff itself audible as a wet smack. soundUnstick sweeps its
    // cutoff upwards instead, for the pull-off.
    mixInto(b, noiseBurst(rng, 0.12, perc(0.001, 0.02), glide(1800, 500, 0.05), false, 4.0), 0, 1.0);
    addTone(b, 0, 0.12, Wave::Sine, glide(240, 110, 0.05), perc(0.001, 0.025));
    return b;
}

Buffer soundSwin(Rng& rng) {
    Buffer b;
    // The band sweeps up and the bell comes near the end, at 0.3 s. soundSwinBack runs the sweep
    // downwards and puts its bell at the start.
    mixInto(b, noiseBurst(rng, 0.45, hold(0.15, 0.45, 0.2), glide(500, 4000, 0.4), true, 4.0), 0, 1.0);
    addBell(b, 0.3, 1500, {1.0, 2.7}, 0.1, 0.3);
    return b;
}

Buffer soundSwinBack(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.45, hold(0.05, 0.45, 0.3), glide(4000, 500, 0.4), true, 4.0), 0, 1.0);
    addBell(b, 0.0, 1200, {1.0, 2.7}, 0.08, 0.25);
    return b;
}

Buffer soundSwingHit(Rng& rng) {
    // The club meets the ball: a crisp, dry "tock".
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.03, perc(0.0002, 0.004), constant(4000), true, 1.0), 0, 1.0);
    addTone(b, 0, 0.12, Wave::Sine, glide(1300, 900, 0.03), perc(0.0005, 0.018));
    return b;
}

Buffer soundSwingMaxHit(Rng& rng) {
    // Builds on the normal hit, so a change there is heard here too. A low thump and five rising
    // bells, 40 ms apart, mark the full swing.
    Buffer b = soundSwingHit(rng);
    addTone(b, 0, 0.25, Wave::Sine, glide(180, 80, 0.1), perc(0.001, 0.05));
    for (int i = 0; i < 5; ++i) addBell(b, 0.04 + i * 0.04, note(24 + 3 * i), {1.0, 2.0}, 0.05, 0.18);
    return b;
}

Buffer soundTap(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.03, perc(0.0003, 0.005), constant(2200), true, 2.0), 0, 1.0);
    return b;
}

namespace {
// Each note rises to 2.2 times its start, and each start lies 12 % of the base above the one
// before. With base 2600 the first runs from 2600 to 5720 Hz and the second starts at 2912 Hz.
Buffer tchip(double base, int notes) {
    Buffer b;
    for (int k = 0; k < notes; ++k) {
        const double f = base * (1 + 0.12 * k);
        // The envelope is back at zero after 60 ms and notes start every 70 ms, so a short gap
        // separates them; the min keeps the sine from going negative in that gap.
        addTone(b, k * 0.07, 0.07, Wave::Sine, [=](double t) { return f * (1 + 1.2 * t / 0.07); },
                [](double t) { return 0.6 * std::sin(kPi * std::min(1.0, t / 0.06)); });
    }
    return b;
}
} // namespace

Buffer soundTchip1(Rng&) { return tchip(2600, 2); }
Buffer soundTchip2(Rng&) { return tchip(3100, 3); }
Buffer soundTchip3(Rng&) { return tchip(2200, 1); }
Buffer soundTchip4(Rng&) { return tchip(3500, 4); }

Buffer soundTeleportIn(Rng& rng) {
    Buffer b;
    addTone(b, 0, 0.6, Wave::Saw, glide(200, 1600, 0.5), [](double t) { return 0.35 * hold(0.02, 0.6, 0.2)(t) * (0.6 + 0.4 * std::sin(kTau * 30 * t)); });
    // The filter opens along with the rising pitch. The shimmer is mixed in afterwards so that the
    // low cutoff at the start does not swallow it. soundTeleportOut runs both sweeps the other
    // way.
    lowPass(b, glide(800, 6000, 0.5), 3.0);
    mixInto(b, shimmer(rng, note(15), 0.5), 0.1, 0.6);
    return b;
}

Buffer soundTeleportOut(Rng& rng) {
    Buffer b;
    addTone(b, 0, 0.6, Wave::Saw, glide(1600, 200, 0.5), [](double t) { return 0.35 * hold(0.02, 0.6, 0.2)(t) * (0.6 + 0.4 * std::sin(kTau * 30 * t)); });
    lowPass(b, glide(6000, 800, 0.5), 3.0);
    mixInto(b, shimmer(rng, note(3), 0.4), 0.0, 0.5);
    return b;
}

Buffer soundTing(Rng&) {
    Buffer b;
    addBell(b, 0, 1760, {1.0, 2.0, 2.99}, 0.2, 0.5);
    return b;
}

Buffer soundTreadmill(Rng& rng) {
    // A motor drone with a clack every quarter loop.
    const double length = 1.6;
    Buffer b;
    // At 75 Hz, 1.6 s hold exactly 120 cycles, so the drone meets itself at the seam.
    addTone(b, 0, length + 0.2, Wave::Saw, constant(75), constant(0.18));
    lowPass(b, constant(400), 1.5);
    for (int i = 0; i < 5; ++i) {
        // The clacks fall at 0.1, 0.5, 0.9, 1.3 and 1.7 s. Four belong to the loop; the fifth lies
        // in the surplus, one loop length after the first.
        mixInto(b, noiseBurst(rng, 0.05, perc(0.0005, 0.01), constant(1500), true, 3.0), 0.1 + i * length / 4, 0.8);
    }
    return seamlessLoop(b, length, 0.1);
}

// A light click is followed 50 ms later by a duller clunk with a low tone under it, like a switch
// being pressed and catching.
Buffer soundTrig(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.02, perc(0.0003, 0.004), constant(3000), true, 2.0), 0, 1.0);
    mixInto(b, noiseBurst(rng, 0.05, perc(0.0005, 0.01), constant(900), true, 2.0), 0.05, 0.8);
    addTone(b, 0.05, 0.08, Wave::Sine, constant(180), perc(0.001, 0.02));
    return b;
}

Buffer soundUnstick(Rng& rng) {
    Buffer b;
    mixInto(b, noiseBurst(rng, 0.3, perc(0.01, 0.06), glide(400, 2500, 0.2), false, 4.0), 0, 1.0);
    chirp(b, 0.05, 200, 500, 0.1, Wave::Sine, 0.3);
    return b;
}

Buffer soundValidation(Rng&) {
    Buffer b;
    addTone(b, 0, 0.1, Wave::Square, constant(note(3)), hold(0.005, 0.09, 0.03));
    addTone(b, 0.1, 0.18, Wave::Square, constant(note(10)), hold(0.005, 0.18, 0.08));
    lowPass(b, constant(3000));
    return b;
}

Buffer soundWaterfall(Rng& rng) {
    const double length = 3.0;
    // Level and filter stay constant, so the seam has no swell to match; only the noise itself has
    // to be blended, over the 0.4 s of surplus.
    Buffer b = noiseBurst(rng, length + 0.4, constant(0.5), constant(1400), false, 0.6);
    Buffer hiss = noiseBurst(rng, length + 0.4, constant(0.12), constant(5000), true, 0.7);
    mixInto(b, hiss, 0, 1.0);
    return seamlessLoop(b, length, 0.4);
}

Buffer soundWind(Rng& rng) {
    // Gusts: filtered noise whose loudness and pitch rise and fall twice per loop.
    const double length = 4.0;
    // The loudness swings between 0.1 and 0.6 while the band moves between 150 and 850 Hz. One
    // gust takes 2 s, so two whole gusts fill the loop.
    Buffer b = noiseBurst(rng, length + 0.5, [](double t) { return 0.35 + 0.25 * std::sin(kTau * t / 2.0); },
                          [](double t) { return 500 + 350 * std::sin(kTau * t / 2.0); }, true, 2.0);
    return seamlessLoop(b, length, 0.5);
}

Buffer soundWinJingle(Rng&) {
    // A bright rising fanfare ending on a held major chord.
    Buffer b = melody({{3, 1}, {7, 1}, {10, 1}, {15, 2}, {10, 1}, {15, 4}}, 0.14, Wave::Square, 0.12);
    for (int k : {3, 7, 10, 15}) {
        // The six beats before the last note take 6 * 0.14 = 0.84 s, so the chord enters together
        // with it. Changing the step or the earlier beats means moving this start as well.
        addTone(b, 0.84, 1.1, Wave::Triangle, constant(note(k)), [](double t) { return 0.12 * hold(0.02, 1.1, 0.6)(t); });
    }
    lowPass(b, constant(5000));
    room(b, 0.5, 0.2);
    return b;
}

Buffer soundWoodDestruction(Rng& rng) {
    Buffer b;
    for (int i = 0; i < 5; ++i) {
        // The shift of up to 30 ms is half the 60 ms spacing, so the cracks stay in order but not
        // in rhythm.
        const double at = i * 0.06 + rng.range(0, 0.03);
        mixInto(b, noiseBurst(rng, 0.1, perc(0.0005, 0.02), constant(rng.range(800, 2200)), true, 1.5), at, 1.0);
        addTone(b, at, 0.12, Wave::Saw, glide(rng.range(180, 300), 90, 0.08), perc(0.001, 0.025));
    }
    // Filtering after the loop takes the edge off all the cracks and saw tones together.
    lowPass(b, constant(4000));
    return b;
}

Buffer soundWup(Rng&) {
    Buffer b;
    chirp(b, 0, 220, 520, 0.08, Wave::Sine, 0.7);
    return b;
}

} // namespace assetgen
