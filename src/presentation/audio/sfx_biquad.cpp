/*
 * Filters one sample per call from the last two inputs and outputs, which Run shifts along after
 * computing the new output. Design replaces the coefficients but leaves that history alone, so a
 * sweeping filter carries on without restarting. The history belongs to one signal: two sounds run
 * through one section would mix.
 */
#include "presentation/audio/sfx_biquad.h"

#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SampleRate = 44100.0f;
constexpr float LowestHz = 20.0f;
// Just under the Nyquist frequency: at 22050 Hz the band-pass would collapse to nothing.
constexpr float HighestHz = 19845.0f;
constexpr float LowestQ = 0.1f;

}  // namespace

float SfxBiquad::Run(float x, float hz, float q, Kind kind) {
    const float clampedHz = std::clamp(hz, LowestHz, HighestHz);
    const float clampedQ = std::max(q, LowestQ);
    // The -1 markers lie outside the clamped ranges, so the first call is sure to design.
    if (clampedHz != designedHz || clampedQ != designedQ || static_cast<int>(kind) != designedKind)
        Design(clampedHz, clampedQ, kind);
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void SfxBiquad::Design(float hz, float q, Kind kind) {
    designedHz = hz;
    designedQ = q;
    designedKind = static_cast<int>(kind);
    const float w = 2.0f * Math::Pi * hz / SampleRate;
    const float cosW = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (kind) {
    case Kind::BandPass:
        // The constant 0 dB peak form: unity gain at the centre whatever the Q.
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    case Kind::LowPass:
        b0 = (1.0f - cosW) / 2.0f;
        b1 = 1.0f - cosW;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0f + cosW) / 2.0f;
        b1 = -(1.0f + cosW);
        b2 = b0;
        break;
    }
    // Dividing by a0 here spares Run a division per sample; a0 exceeds 1 because alpha is positive
    // in the clamped range.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0f * cosW / a0;
    a2 = (1.0f - alpha) / a0;
}
