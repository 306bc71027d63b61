// The recipes of the sound effects. Their numbers are the sounds themselves, as notes are a tune's, so
// they stay in the formulas where they can be read together rather than as a hundred named constants.
// Parts are worked out in named locals in the order written, because that order decides which noise draw
// and which filter step each part gets.
#include "engine/core/random.h"
#include "presentation/audio/sfx_filters.h"
#include "presentation/audio/sfx_kit.h"
#include "presentation/audio/sfx_synth.h"

#include <cmath>

using namespace SfxKit;

namespace {

// The Q of about 1 / sqrt(2) that gives a second-order low-pass or high-pass its flattest pass
// band, with no peak at the corner.
constexpr float Butterworth = 0.707f;

// A factor near 1 that makes each variant a little different: 1 +- spread.
float Jitter(SeededRandom& rng, float spread) {
    // Takes one draw, so adding or removing a call shifts all later noise of the variant. A draw
    // of 0.75 with spread 0.1 gives 1.05.
    const float u = rng.NextFloat();
    return 1.0f + (2.0f * u - 1.0f) * spread;
}

}  // namespace

// Picks the recipe for id and hands Make a function from time to sample value. The factor k scales
// most pitches, while rng supplies both the jitter and the noise. Many recipes capture f, N and
// rng by reference, so those functions must not outlive this call.
AudioClip SfxSynth::Build(std::string name, SfxId id, float k, SeededRandom& rng) {
    SfxFilters f;
    auto N = [&rng] { return Noise(rng); };

    switch (id) {
    case SfxId::Shoot:
    case SfxId::BowShot: {
        // Drawn once, ahead of the samples, so each resonance stays put for the whole clip.
        // Drawing inside the lambda would move the pitch at each sample and make the filter
        // redesign itself.
        const float c1 = 1700.0f * k * Jitter(rng, 0.1f);
        const float c2 = 820.0f * k * Jitter(rng, 0.1f);
        return Make(
            std::move(name), 0.2f,
            [&, c1, c2, k](float t) {
                // A noise burst that falls to 1/e in about 4 ms; it is not heard directly but sets
                // the two body modes ringing.
                const float tick = N() * Decay(t, 260.0f);
                // A second draw keeps the zip independent of the tick.
                const float zipNoise = N();
                // The centre falls from 2600 Hz through 1700 Hz at 0.07 s to 800 Hz at 0.14 s, all
                // times k, then holds.
                const float zip = f.Mode(5, zipNoise, (2600.0f - 1800.0f * Clamp01(t / 0.14f)) * k, 1.4f);
                const float twang =
                    Decay(t, 30.0f) *
                    (Drop(t, 120.0f * k, 86.0f * k, 0.025f) + 0.3f * Drop(t, 240.0f * k, 172.0f * k, 0.025f)) * 0.35f;
                const float body1 = f.Mode(1, tick, c1, 3.0f);
                const float body2 = f.Mode(2, tick, c2, 4.0f);
                // The zip's envelope closes at 0.17 s, before the 0.2 s clip ends.
                return Sat(0.22f * zip * Env(t, 0.006f, 0.17f) + 0.35f * body1 + 0.4f * body2 + twang, 1.2f);
            },
            0.22f, 7500.0f);
    }
    case SfxId::Hit: {
        const float m1 = 330.0f * k * Jitter(rng, 0.08f);
        const float m2 = 590.0f * k * Jitter(rng, 0.08f);
        const float m3 = 1120.0f * k * Jitter(rng, 0.1f);
        return Make(
            std::move(name), 0.14f,
            [&, m1, m2, m3, k](float t) {
                // One burst excites the edge and all three modes. Each of them needs a slot of its
                // own, since a slot holds the history of a single filter.
                const float x = N() * Decay(t, 160.0f);
                // Only the starting pitch follows k; the thump settles at 68 Hz in each variant.
                const float thump = Decay(t, 40.0f) * Drop(t, 150.0f * k, 68.0f, 0.018f) * 0.18f;
                const float edge = f.Hi(1, x, 2600.0f, Butterworth);
                const float mode1 = f.Mode(2, x, m1, 4.5f);
                const float mode2 = f.Mode(3, x, m2, 5.5f);
                const float mode3 = f.Mode(4, x, m3, 6.0f);
                return Sat(0.6f * edge + 1.6f * mode1 + 1.05f * mode2 + 0.55f * mode3 + thump, 1.25f);
            },
            0.28f, 8000.0f);
    }
    case SfxId::EnemyDie:
        return Make(
            std::move(name), 0.36f,
            [&, k](float t) {
                const float burst = N() * Decay(t, 60.0f);
                const float sweepNoise = N();
                // Rises from 700 to 2600 Hz over 0.3 s, times k, against the falling thump below.
                // It has its own noise because the burst is nearly gone by then.
                const float sweep = f.Mode(3, sweepNoise, (700.0f + 1900.0f * Clamp01(t / 0.3f)) * k, 1.6f);
                const float thump = Decay(t, 25.0f) * Drop(t, 120.0f * k, 60.0f, 0.03f) * 0.35f;
                const float low = f.Mode(1, burst, 280.0f * k, 2.5f);
                const float mid = f.Mode(2, burst, 620.0f * k, 3.0f);
                return Sat(0.12f * sweep * Env(t, 0.03f, 0.34f) + 0.55f * low + 0.3f * mid + thump, 1.2f);
            },
            0.45f, 6500.0f);
    case SfxId::Collect:
        // Two rising notes.
        return Make(std::move(name), 0.34f, [k](float t) {
            // The second note is a fifth higher (784 / 523 is about 1.5) and silent until 0.08 s,
            // when the first has decayed to about a third.
            return 0.5f * Soft(t, 523.0f * k, 14.0f) + 0.42f * Soft(t - 0.08f, 784.0f * k, 13.0f);
        });
    case SfxId::Build:
        // Two knocks of one hammer: both step the same band-pass state.
        return Make(std::move(name), 0.26f, [&, k](float t) {
            // Separate statements fix which knock draws and steps the filter first; C++ leaves the
            // order open inside a sum. From 0.11 s on, each sample takes two draws and two filter
            // steps.
            const float first = Knock(t, 320.0f * k, f, rng);
            const float second = Knock(t - 0.11f, 280.0f * k, f, rng);
            return first + 0.85f * second;
        });
    case SfxId::Bell:
        return Make(std::move(name), 1.8f, [k](float t) {
            // The partials stand at 1, 2.76, 5.4 and 8.93 times 392 Hz, close to those of a free
            // metal bar. Whole multiples would fuse into a plain musical tone.
            const float partials = Sine(392.0f * k * t) + 0.45f * Sine(1081.92f * k * t) +
                                   0.22f * Sine(2116.8f * k * t) + 0.1f * Sine(3500.56f * k * t);
            // The slow 4.5 Hz tremolo moves the level between 0.92 and 1.08; by 1.8 s the decay
            // leaves little more than 1 %.
            return (1.0f + 0.08f * Sine(4.5f * t)) * partials * 0.38f * Decay(t, 2.4f) + 0.4f * Click(t);
        });
    case SfxId::Flash:
        return Make(std::move(name), 0.8f, [&, k](float t) {
            const float n = N();
            // The coefficient climbs from 0.05 to 0.5 across the clip, which lifts the band from
            // roughly 350 Hz to 3.5 kHz.
            const float whoosh = f.Bp(n, 0.05f + 0.45f * Clamp01(t / 0.8f));
            return 0.8f * whoosh * Env(t, 0.08f, 0.8f) +
                   0.12f * (Sine(1760.0f * k * t) + Sine(2640.0f * k * t)) * Env(t, 0.15f, 0.8f);
        });
    case SfxId::CorvaneHit:
        return Make(std::move(name), 0.4f, [&, k](float t) {
            // The sweep ends at 40 Hz whatever k is, so the variants differ at the strike and meet
            // in the low tail.
            const float boom = Sweep(t, 110.0f * k, 40.0f, 0.15f) * Decay(t, 9.0f);
            const float n = N();
            const float rumble = f.Lp(n, 0.12f);
            return Sat(1.2f * boom + 0.8f * rumble * Decay(t, 14.0f) + 0.6f * Click(t), 1.4f);
        });
    case SfxId::WaveStart:
        return Make(std::move(name), 2.0f, [&, k](float t) {
            const float base = 110.0f * k;
            // Multiples slightly off the whole numbers make the gong clang instead of sounding
            // like one pitched note.
            const float gong = Sine(base * t) + 0.55f * Sine(2.01f * base * t) + 0.4f * Sine(2.92f * base * t) +
                               0.22f * Sine(4.16f * base * t) + 0.12f * Sine(5.43f * base * t);
            // The horn has its own clock, starting 0.08 s after the gong, so its sines begin at
            // phase zero.
            const float th = t - 0.08f;
            const float horn =
                th < 0.0f ? 0.0f : 0.3f * (Sine(880.0f * k * th) + 0.35f * Sine(2428.8f * k * th)) * Decay(th, 3.2f);
            const float n = N();
            const float wind = f.Bp(n, 0.03f + 0.07f * Clamp01(t / 1.6f));
            // The gong peaks at 12 ms and the wind only at 0.7 s, when the gong's envelopes have
            // fallen to about 0.23; the wind thus fills in behind it.
            return 0.55f * (1.0f + 0.05f * Sine(3.2f * t)) * gong * Env(t, 0.012f, 2.0f) * Decay(t, 1.5f) + horn +
                   0.22f * wind * Env(t, 0.7f, 2.0f) + 0.2f * Click(t);
        });
    case SfxId::Burn:
        // k is not used here: the variants differ by their noise draws alone.
        return Make(std::move(name), 0.16f, [&](float t) {
            const float lowNoise = N();
            const float body = f.Lp(lowNoise, 0.2f);
            const float highNoise = N();
            const float hiss = f.Hp(highNoise);
            // Takes a third draw per sample up to 0.06 s and none after, when the hiss falls
            // silent too. The body carries the rest of the clip.
            const float crackle = Crackle(t, 0.06f, rng);
            return 0.8f * body * Env(t, 0.01f, 0.16f) + 0.25f * hiss * crackle;
        });
    case SfxId::Crit: {
        const float m1 = 260.0f * k * Jitter(rng, 0.06f);
        const float m2 = 470.0f * k * Jitter(rng, 0.06f);
        const float m3 = 930.0f * k * Jitter(rng, 0.08f);
        return Make(
            std::move(name), 0.32f,
            [&, m1, m2, m3, k](float t) {
                const float tick = N() * Decay(t, 120.0f);
                const float ringNoise = N();
                // Falls from 5200 to 2600 Hz in 0.2 s without k, so the ring keeps its range while
                // the modes shift with the variant.
                const float ring = f.Mode(5, ringNoise, 5200.0f - 2600.0f * Clamp01(t / 0.2f), 2.0f);
                const float thump = Decay(t, 20.0f) * Drop(t, 180.0f * k, 52.0f, 0.03f) * 0.3f;
                const float edge = f.Hi(1, tick, 3000.0f, Butterworth);
                const float mode1 = f.Mode(2, tick, m1, 4.0f);
                const float mode2 = f.Mode(3, tick, m2, 5.0f);
                const float mode3 = f.Mode(4, tick, m3, 6.0f);
                // The ring's two envelopes multiply: it rises over 10 ms, decays, and is forced to
                // zero at 0.24 s.
                return Sat(0.16f * ring * Env(t, 0.01f, 0.24f) * Decay(t, 6.0f) + 0.7f * edge + 1.5f * mode1 + mode2 +
                               0.5f * mode3 + thump,
                           1.35f);
            },
            0.38f, 9000.0f);
    }
    case SfxId::HarpoonShot:
        return Make(
            std::move(name), 0.45f,
            [&, k](float t) {
                const float burst = N() * Decay(t, 220.0f);
                // Both drops share one time constant and a 2:1 ratio, so the overtone stays an
                // exact octave above as the pitch sags.
                const float twang =
                    (Drop(t, 95.0f * k, 62.0f * k, 0.04f) + 0.3f * Drop(t, 190.0f * k, 124.0f * k, 0.04f)) *
                    Decay(t, 12.0f) * 0.6f;
                const float whooshNoise = N();
                const float whoosh = f.Mode(4, whooshNoise, 1800.0f - 1300.0f * Clamp01(t / 0.35f), 1.3f);
                // With a Q of 12 to 16 these modes ring as narrow, pitched tones; the lowest dies
                // away over about 6 ms, outlasting the burst that feeds it.
                const float rope1 = f.Mode(1, burst, 640.0f * k, 12.0f);
                const float rope2 = f.Mode(2, burst, 1010.0f * k, 14.0f);
                const float rope3 = f.Mode(3, burst, 1530.0f * k, 16.0f);
                return Sat(twang + 0.35f * rope1 + 0.25f * rope2 + 0.15f * rope3 + 0.2f * whoosh * Env(t, 0.02f, 0.35f),
                           1.3f);
            },
            0.25f, 7000.0f);
    case SfxId::CatapultThrow:
        return Make(std::move(name), 0.55f, [&, k](float t) {
            // The 23 Hz wobble multiplies the whole phase, not the frequency, so its pitch swing
            // widens as t grows. The creak's envelope ends it at 0.18 s.
            const float saw = 130.0f * k * (1.0f + 0.1f * Sine(23.0f * t)) * t;
            // The fractional part of the phase becomes a ramp from -1 to 1: 2.25 cycles gives
            // -0.5. The low-pass then rounds off its jumps.
            const float creak = f.Lp(2.0f * (saw - std::floor(saw)) - 1.0f, 0.15f);
            const float n = N();
            // The swish steps the shared band-pass before the knock does; swapping the two would
            // change the noise draw and filter state each one gets.
            const float swish = f.Bp(n, 0.08f + 0.22f * Clamp01(t / 0.55f));
            const float knock = Knock(t, 180.0f * k, f, rng);
            return 0.35f * creak * Env(t, 0.02f, 0.18f) + 0.8f * swish * Env(t, 0.12f, 0.55f) + 0.6f * knock;
        });
    case SfxId::BoulderImpact:
        return Make(
            std::move(name), 0.9f,
            [&, k](float t) {
                const float thud = Sweep(t, 95.0f * k, 32.0f, 0.25f) * Decay(t, 5.5f);
                const float lowNoise = N();
                const float rumble = f.Lp(lowNoise, 0.07f) * Decay(t, 6.0f);
                const float highNoise = N();
                const float hiss = f.Hp(highNoise);
                // The crackle gates the hiss: mostly 0.15 with rare full peaks, thinning to
                // nothing at 0.25 s.
                const float debris = hiss * Crackle(t, 0.25f, rng);
                return Sat(1.4f * Click(t) + 1.5f * thud + 1.4f * rumble + 0.35f * debris, 1.4f);
            },
            0.3f);
    case SfxId::FlareShot:
        return Make(std::move(name), 0.6f, [&, k](float t) {
            // The pop is saturated on its own; with the hiss inside, the loud attack would squash
            // it.
            const float pop = Sat(1.2f * Click(t) + Sweep(t, 300.0f * k, 90.0f, 0.05f) * Decay(t, 30.0f), 1.4f);
            const float n = N();
            const float hiss = f.Hp(n);
            // The 31 Hz flutter swings the hiss between 0.4 and 1 of its level.
            return pop + (0.7f + 0.3f * Sine(31.0f * t)) * 0.3f * hiss * Env(t, 0.04f, 0.6f);
        });
    case SfxId::Gust:
        return Make(std::move(name), 0.7f, [&](float t) {
            const float n = N();
            // sin(pi t / 0.7): one swell over the whole gust.
            const float swell = Clamp01(Sine(t / 1.4f));
            // The coefficient goes from 0.06 to 0.2 at 0.35 s and back, while the envelope peaks
            // at 0.2 s, so the gust is loudest before it is brightest.
            return 1.1f * f.Bp(n, 0.06f + 0.14f * swell) * Env(t, 0.2f, 0.7f);
        });
    case SfxId::HeavyHit: {
        const float m1 = 170.0f * k * Jitter(rng, 0.06f);
        const float m2 = 380.0f * k * Jitter(rng, 0.08f);
        const float m3 = 760.0f * k * Jitter(rng, 0.1f);
        return Make(
            std::move(name), 0.3f,
            [&, m1, m2, m3, k](float t) {
                const float x = N() * Decay(t, 90.0f);
                const float thud = Drop(t, 130.0f * k, 46.0f, 0.04f) * Decay(t, 20.0f);
                const float lowNoise = N();
                // Decay is applied after the filter here, shaping its output directly, whereas x
                // is already decayed when it enters its filters.
                const float low = f.Lo(5, lowNoise, 1400.0f, Butterworth) * Decay(t, 28.0f);
                const float edge = f.Hi(1, x, 2200.0f, Butterworth);
                const float mode1 = f.Mode(2, x, m1, 3.0f);
                const float mode2 = f.Mode(3, x, m2, 4.0f);
                const float mode3 = f.Mode(4, x, m3, 5.0f);
                return Sat(0.5f * edge + 1.8f * mode1 + 1.35f * mode2 + 0.6f * mode3 + 0.2f * thud + 0.9f * low, 1.35f);
            },
            0.32f, 7000.0f);
    }
    case SfxId::ArmorClink: {
        // One jitter serves all four modes, so their ratios of 1, 1.71, 2.63 and 3.9 survive in
        // each variant and the metal keeps its character.
        const float a = 760.0f * k * Jitter(rng, 0.05f);
        return Make(
            std::move(name), 0.2f,
            [&, a, k](float t) {
                // A burst of about 2.5 ms; the high Q of the modes makes them ring on after it,
                // the lowest for about 9 ms.
                const float x = N() * Decay(t, 400.0f);
                const float mode1 = f.Mode(1, x, a, 22.0f);
                const float mode2 = f.Mode(2, x, 1.71f * a, 26.0f);
                const float mode3 = f.Mode(3, x, 2.63f * a, 28.0f);
                const float mode4 = f.Mode(4, x, 3.9f * a, 30.0f);
                const float metal = 0.5f * mode1 + 0.4f * mode2 + 0.28f * mode3 + 0.15f * mode4;
                const float thunk = Decay(t, 45.0f) * Drop(t, 210.0f * k, 140.0f, 0.02f) * 0.3f;
                const float edge = f.Hi(5, x, 3000.0f, Butterworth);
                return Sat(metal * Decay(t, 10.0f) + 0.3f * edge + thunk, 1.2f);
            },
            0.25f, 7000.0f);
    }
    case SfxId::Explosion:
        return Make(
            std::move(name), 0.7f,
            [&, k](float t) {
                // Glides from 120 * k to 35 Hz in 0.2 s, through 15.5 cycles when k is 1.
                const float boom = Sweep(t, 120.0f * k, 35.0f, 0.2f) * Decay(t, 8.0f);
                const float n = N();
                // The low-pass closes from 0.5 to 0.05 over 0.4 s, so the blast darkens as it dies.
                const float body = f.Lp(n, Clamp01(0.5f - 0.45f * Clamp01(t / 0.4f))) * Decay(t, 7.0f);
                return Sat(1.2f * Click(t) + 1.2f * boom + 1.2f * body, 1.4f);
            },
            0.3f);
    case SfxId::UiClick:
        // Uses neither k nor the generator, so this function is the same for each variant.
        return Make(std::move(name), 0.05f,
                    [](float t) { return 0.6f * Click(t) + 0.3f * Sine(1400.0f * t) * Decay(t, 90.0f); });
    case SfxId::Coin:
        return Make(std::move(name), 0.35f, [k](float t) {
            // The three tones stand close to 2:3:4, a fifth and an octave over the lowest.
            return (Sine(1567.0f * k * t) + 0.5f * Sine(2350.0f * k * t) + 0.25f * Sine(3130.0f * k * t)) * 0.4f *
                       Decay(t, 11.0f) +
                   0.3f * Click(t);
        });
    case SfxId::Pickup:
        return Make(std::move(name), 0.18f, [k](float t) {
            // The glide lasts 50 ms and then holds 620 Hz; the faint 1240 Hz tone is the octave of
            // that final pitch and ends earlier, at 0.12 s.
            return 0.55f * Sweep(t, 420.0f * k, 620.0f * k, 0.05f) * Env(t, 0.006f, 0.18f) * Decay(t, 14.0f) +
                   0.08f * Sine(1240.0f * k * t) * Env(t, 0.01f, 0.12f);
        });
    }
    // Reached by an id outside the enum, which gets a short silent clip. The switch has no
    // default, so a compiler can warn when a new effect lacks a recipe.
    return Make(std::move(name), 0.05f, [](float) { return 0.0f; });
}
