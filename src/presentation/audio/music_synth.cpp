#include "presentation/audio/music_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double Rate = MusicSynth::SampleRate;
constexpr double TwoPi = 2.0 * std::numbers::pi;

constexpr float DelayFeedback = 0.32f;
constexpr float DelayReturn = 0.28f;
constexpr float OutputLevel = 0.9f;
constexpr double ReleaseRate = 6.0;

// The PCG hash of the loop sample index: white noise in -1..1 that repeats exactly with the loop.
double Hash(int p) {
    std::uint32_t s = static_cast<std::uint32_t>(p) * 747796405u - 1403630843u;
    s ^= s >> ((s >> 28) + 4u);
    s *= 277803737u;
    s ^= s >> 22;
    return static_cast<double>(s) * (1.0 / 4294967296.0) * 2.0 - 1.0;
}

double Triangle(double x) {
    return std::abs(x - std::floor(x) - 0.5) * 4.0 - 1.0;
}

// A sine of fixed frequency stepped by rotation, exact to the last bits over a run and far cheaper than
// calling sin for every note of every sample.
struct Phasor {
    double re, im, stepRe, stepIm;

    Phasor(double hz, int firstOffset) {
        const double cycles = hz * firstOffset / Rate;
        const double angle = TwoPi * (cycles - std::floor(cycles));
        re = std::cos(angle);
        im = std::sin(angle);
        stepRe = std::cos(TwoPi * hz / Rate);
        stepIm = std::sin(TwoPi * hz / Rate);
    }
    double Sin() const { return im; }
    double Cos() const { return re; }
    void Step() {
        const double nextRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nextRe;
    }
};

// e^(-rate t), stepped by one multiplication a sample.
struct Fall {
    double value, step;

    Fall(double rate, int firstOffset) : value(std::exp(-rate * firstOffset / Rate)), step(std::exp(-rate / Rate)) {}
    void Step() { value *= step; }
};

// 1 while the note is held, then the release fall once its length has passed.
struct Release {
    double value, step;
    int length;

    Release(int noteLength, int firstOffset)
        : value(std::exp(-ReleaseRate * std::max(firstOffset - noteLength, 0) / Rate)),
          step(std::exp(-ReleaseRate / Rate)), length(noteLength) {}
    void Step(int offset) {
        if (offset >= length) value *= step;
    }
};

double Attack(int offset, double seconds) {
    return std::min(1.0, offset / (seconds * Rate));
}

bool Overlaps(int start, int length, int from, int count) {
    return from < start + length && start < from + count;
}

bool IsDelayed(MusicInstrument instrument) {
    return instrument == MusicInstrument::Pad || instrument == MusicInstrument::Pluck ||
           instrument == MusicInstrument::Lead;
}

}  // namespace

double MusicSynth::LeadCycles(double hz, double t) {
    // The vibrato swings the frequency itself, hz * (1 + depth sin(rate t)); its phase is the integral
    // of that. Multiplying the phase by the swing instead would widen the vibrato with the note's age,
    // past a semitone after half a second, and leave long melody notes out of tune.
    constexpr double VibratoDepth = 0.004;
    constexpr double VibratoRate = 33.0;  // radians a second, a little over 5 Hz
    return hz * (t + VibratoDepth * (1.0 - std::cos(VibratoRate * t)) / VibratoRate);
}

void MusicSynth::Render(std::span<float> data, int position) {
    int p = position % loopSamples;
    if (p < 0) p += loopSamples;
    std::size_t done = 0;
    while (done < data.size()) {
        // A run never crosses the loop's end, so within it the loop sample rises by one each step.
        const int count = static_cast<int>(std::min(
            {static_cast<std::size_t>(RunSamples), data.size() - done, static_cast<std::size_t>(loopSamples - p)}));
        RenderRun(data.data() + done, count, p);
        done += static_cast<std::size_t>(count);
        p += count;
        if (p == loopSamples) p = 0;
    }
}

void MusicSynth::RenderRun(float* out, int count, int from) {
    active.clear();
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const MusicNote& note = notes[n];
        const int span = note.length + Tail(note.instrument);
        if (Overlaps(note.start, span, from, count) || Overlaps(note.start - loopSamples, span, from, count) ||
            Overlaps(note.start + loopSamples, span, from, count))
            active.push_back(static_cast<int>(n));
    }

    std::fill_n(wetScratch.begin(), count, 0.0f);
    std::fill_n(dryScratch.begin(), count, 0.0f);
    const int to = from + count;
    for (int n : active) {
        const MusicNote& note = notes[static_cast<std::size_t>(n)];
        const int span = note.length + Tail(note.instrument);
        float* sum = IsDelayed(note.instrument) ? wetScratch.data() : dryScratch.data();
        // The pass that started at the note's own start.
        const int first = std::max(from, note.start);
        const int last = std::min(to, note.start + span);
        if (first < last) AddVoice(note, first - note.start, last - first, first, sum + (first - from));
        // Before its start the note may still be sounding from the loop's previous pass.
        const int wrapLast = std::min({to, note.start, note.start + span - loopSamples});
        if (from < wrapLast) AddVoice(note, from - note.start + loopSamples, wrapLast - from, from, sum);
    }

    for (int i = 0; i < count; ++i) {
        const float w = wetScratch[static_cast<std::size_t>(i)];
        const float y = dryScratch[static_cast<std::size_t>(i)];
        float& slot = delay[static_cast<std::size_t>(delayPos)];
        const float x = slot;
        slot = w + DelayFeedback * x;
        if (++delayPos == static_cast<int>(delay.size())) delayPos = 0;
        const float o = w + y + DelayReturn * x;
        out[i] = OutputLevel * o / (std::abs(o) + 1.0f);
    }
}

void MusicSynth::AddVoice(const MusicNote& note, int firstOffset, int count, int firstSample, float* sum) const {
    const double f = static_cast<double>(note.freq);
    const double v = static_cast<double>(note.vel);
    switch (note.instrument) {
    case MusicInstrument::Pad: {
        Phasor tone(f, firstOffset);
        Phasor detuned(1.003 * f, firstOffset);
        Release release(note.length, firstOffset);
        for (int i = 0; i < count; ++i) {
            const int d = firstOffset + i;
            const double t = d / Rate;
            const double body = 0.6 * tone.Sin() + 0.4 * detuned.Sin() + 0.25 * Triangle(0.5 * f * t);
            sum[i] += static_cast<float>(v * release.value * Attack(d, 0.6) * body);
            tone.Step();
            detuned.Step();
            release.Step(d);
        }
        break;
    }
    case MusicInstrument::Pluck: {
        Phasor tone(f, firstOffset);
        Fall body(5.0, firstOffset);
        Fall second(6.0, firstOffset);
        Fall third(10.0, firstOffset);
        for (int i = 0; i < count; ++i) {
            const int d = firstOffset + i;
            const double s = tone.Sin();
            const double sin2 = 2.0 * s * tone.Cos();
            const double sin3 = s * (3.0 - 4.0 * s * s);
            const double harmonics = s + 0.3 * second.value * sin2 + 0.12 * third.value * sin3;
            sum[i] += static_cast<float>(0.32 * v * body.value * Attack(d, 0.004) * harmonics);
            tone.Step();
            body.Step();
            second.Step();
            third.Step();
        }
        break;
    }
    case MusicInstrument::Bass: {
        Phasor tone(f, firstOffset);
        Fall fall(2.2, firstOffset);
        Release release(note.length, firstOffset);
        for (int i = 0; i < count; ++i) {
            const int d = firstOffset + i;
            const double t = d / Rate;
            const double body = 0.8 * Triangle(f * t) + 0.5 * tone.Sin();
            sum[i] += static_cast<float>(0.45 * v * release.value * fall.value * Attack(d, 0.01) * body);
            tone.Step();
            fall.Step();
            release.Step(d);
        }
        break;
    }
    case MusicInstrument::Lead: {
        // The vibrato moves the phase by a varying amount, so the carrier is worked out each sample.
        Fall fall(0.8, firstOffset);
        Release release(note.length, firstOffset);
        for (int i = 0; i < count; ++i) {
            const int d = firstOffset + i;
            const double cycles = LeadCycles(f, d / Rate);
            const double angle = TwoPi * (cycles - std::floor(cycles));
            const double s = std::sin(angle);
            const double sin2 = 2.0 * s * std::cos(angle);
            sum[i] += static_cast<float>(0.35 * v * fall.value * release.value * Attack(d, 0.03) * (s + 0.2 * sin2));
            fall.Step();
            release.Step(d);
        }
        break;
    }
    case MusicInstrument::Kick: {
        // A sine falling linearly from 120 to 45 Hz over 0.09 s.
        Fall fall(11.0, firstOffset);
        for (int i = 0; i < count; ++i) {
            const double t = (firstOffset + i) / Rate;
            const double m = std::min(t, 0.09);
            const double phase = 120.0 * m - 416.67 * m * m + 45.0 * std::max(t - 0.09, 0.0);
            sum[i] += static_cast<float>(0.8 * v * fall.value * std::sin(TwoPi * phase));
            fall.Step();
        }
        break;
    }
    case MusicInstrument::Snare: {
        Phasor tone(190.0, firstOffset);
        Fall toneFall(28.0, firstOffset);
        Fall noiseFall(18.0, firstOffset);
        for (int i = 0; i < count; ++i) {
            const double n = Hash(firstSample + i);
            sum[i] += static_cast<float>(0.45 * v * (0.4 * toneFall.value * tone.Sin() + 0.7 * noiseFall.value * n));
            tone.Step();
            toneFall.Step();
            noiseFall.Step();
        }
        break;
    }
    case MusicInstrument::Hat: {
        Fall fall(70.0, firstOffset);
        for (int i = 0; i < count; ++i) {
            sum[i] += static_cast<float>(0.22 * v * fall.value * Hash(firstSample + i));
            fall.Step();
        }
        break;
    }
    case MusicInstrument::Taiko: {
        // 92 Hz for the first 0.12 s, then 62 Hz.
        Fall fall(6.0, firstOffset);
        Fall noiseFall(30.0, firstOffset);
        for (int i = 0; i < count; ++i) {
            const double t = (firstOffset + i) / Rate;
            const double phase = 62.0 * t + 30.0 * std::min(t, 0.12);
            const double n = Hash(firstSample + i);
            sum[i] +=
                static_cast<float>(0.7 * v * fall.value * (0.9 * std::sin(TwoPi * phase) + 0.25 * noiseFall.value * n));
            fall.Step();
            noiseFall.Step();
        }
        break;
    }
    }
}
