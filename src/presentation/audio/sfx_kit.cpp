/*
 * Computes the effects' tones, envelopes and noise one sample at a time from the time t. The tones
 * and envelopes keep no state, so they can be evaluated at any time; Noise, Crackle and Knock
 * advance the caller's generator, and Knock its filters too, so the order of those calls shapes
 * the sound.
 */
#include "presentation/audio/sfx_kit.h"

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "presentation/audio/sfx_filters.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float ClickSeconds = 0.003f;
constexpr float ClickHz = 9000.0f;
// Shortest fall Env will use: a length at or below the attack gives a 1 ms fall instead of a zero
// or negative divisor.
constexpr float LongestEnvelope = 0.001f;
constexpr float SoftAttack = 0.004f;
constexpr float SoftOctave = 0.18f;
constexpr float CrackleChance = 0.02f;
constexpr float CrackleFloor = 0.15f;
constexpr float MostDrive = 1.4f;
constexpr float KnockGlideSeconds = 0.04f;
constexpr float KnockGlideTo = 0.55f;
constexpr float KnockBodyDecay = 40.0f;
constexpr float KnockNoiseDecay = 60.0f;
constexpr float KnockNoiseLevel = 0.5f;
constexpr float KnockNoiseBand = 0.3f;
constexpr float KnockClickLevel = 0.6f;
constexpr float KnockDrive = 1.4f;

}  // namespace

namespace SfxKit {

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

float Sine(float cycles) {
    return std::sin(2.0f * Math::Pi * (cycles - std::floor(cycles)));
}

float Noise(SeededRandom& rng) {
    const float u = rng.NextFloat();
    return 2.0f * u - 1.0f;
}

float Click(float t) {
    if (t < 0.0f || t >= ClickSeconds) return 0.0f;
    return (1.0f - t / ClickSeconds) * Sine(ClickHz * t);
}

float Decay(float t, float rate) {
    if (t < 0.0f) return 0.0f;
    return std::exp(-rate * t);
}

float Env(float t, float attack, float length) {
    if (t < 0.0f) return 0.0f;
    // With attack 0.006 and length 0.17 the level is 0.5 at 3 ms, 1 at 6 ms and 0.5 again at 88
    // ms. A zero attack skips this division.
    if (t < attack) return t / attack;
    return Clamp01(1.0f - (t - attack) / std::max(length - attack, LongestEnvelope));
}

float Sweep(float t, float f0, float f1, float span) {
    if (t < 0.0f) return 0.0f;
    const float m = std::min(t, span);
    // The phase is the integral of the gliding frequency, which keeps the wave continuous when the
    // glide ends: 110 to 40 Hz over 0.15 s takes 75 * 0.15 = 11.25 cycles. The span must be above
    // zero.
    return Sine(f0 * m + (f1 - f0) / span * m * m / 2.0f + f1 * std::max(t - span, 0.0f));
}

float Drop(float t, float f0, float f1, float tau) {
    if (t < 0.0f) return 0.0f;
    // Integral of f1 + (f0 - f1) e^(-t / tau), so tau must not be zero.
    return Sine(f1 * t + (f0 - f1) * tau * (1.0f - std::exp(-t / tau)));
}

float Soft(float t, float hz, float rate) {
    if (t < 0.0f) return 0.0f;
    return std::exp(-rate * t) * (Sine(hz * t) + SoftOctave * Sine(2.0f * hz * t)) * Clamp01(t / SoftAttack);
}

float Crackle(float t, float length, SeededRandom& rng) {
    if (t < 0.0f || t > length) return 0.0f;
    const float u = rng.NextFloat();
    return (1.0f - t / length) * (u < CrackleChance ? 1.0f : CrackleFloor);
}

float Sat(float x, float drive) {
    const float y = std::min(drive, MostDrive) * x;
    // Approaches but does not reach 1: x = 1 at drive 1.4 gives 1.4 / 2.4, about 0.58.
    return y / (std::abs(y) + 1.0f);
}

float Knock(float t, float hz, SfxFilters& filters, SeededRandom& rng) {
    // Returns before the noise draw and filter step, so a delayed knock disturbs neither until it
    // starts.
    if (t < 0.0f) return 0.0f;
    const float m = std::min(t, KnockGlideSeconds);
    const float low = KnockGlideTo * hz;
    const float phase =
        hz * m + (low - hz) / KnockGlideSeconds * m * m / 2.0f + low * std::max(t - KnockGlideSeconds, 0.0f);
    const float body = std::exp(-KnockBodyDecay * t) * Sine(phase);
    const float n = Noise(rng);
    const float noise = filters.Bp(n, KnockNoiseBand);
    return Sat(body + std::exp(-KnockNoiseDecay * t) * KnockNoiseLevel * noise + KnockClickLevel * Click(t),
               KnockDrive);
}

}  // namespace SfxKit
