#include "presentation/audio/sfx_filters.h"

#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SampleRate = 44100.0f;
constexpr float HpLeak = 0.9f;
constexpr float BpLowest = 0.01f;
constexpr float BpHighest = 0.9f;
constexpr float BpDamping = 0.6f;
// The biquads go no lower; the mode's gain stops there too, which also keeps it from dividing by zero.
constexpr float ModeLowestHz = 20.0f;

}  // namespace

float SfxFilters::Lp(float x, float a) {
    lp += (x - lp) * std::clamp(a, 0.0f, 1.0f);
    return lp;
}

float SfxFilters::Hp(float x) {
    hpOut = HpLeak * (hpOut + x - hpPrev);
    hpPrev = x;
    return hpOut;
}

float SfxFilters::Bp(float x, float a) {
    const float c = std::clamp(a, BpLowest, BpHighest);
    bpLow += c * bpBand;
    bpBand += c * (x - bpLow - BpDamping * bpBand);
    return bpBand;
}

SfxBiquad& SfxFilters::Slot(int i) {
    return bq[static_cast<std::size_t>(std::clamp(i, 0, SlotCount - 1))];
}

float SfxFilters::Lo(int slot, float x, float hz, float q) {
    return Slot(slot).Run(x, hz, q, SfxBiquad::Kind::LowPass);
}

float SfxFilters::Hi(int slot, float x, float hz, float q) {
    return Slot(slot).Run(x, hz, q, SfxBiquad::Kind::HighPass);
}

float SfxFilters::Mode(int slot, float x, float hz, float q) {
    // A unity-peak band-pass passes energy in proportion to its bandwidth f / Q; lifting it by the square
    // root of Q times the sample rate over pi f keeps a sharper mode ringing as loud.
    const float gain = std::sqrt(q * SampleRate / (Math::Pi * std::max(hz, ModeLowestHz)));
    return gain * Slot(slot).Run(x, hz, q, SfxBiquad::Kind::BandPass);
}
