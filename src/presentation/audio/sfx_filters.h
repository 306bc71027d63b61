#pragma once

#include "presentation/audio/sfx_biquad.h"

#include <array>

/// The filter state of one effect clip while it renders, made fresh for every variant. The simple filters
/// each have one state, shared by every use in a recipe (a knock and a swish that both band-pass step the
/// same state, which is part of their sound); the biquads live in numbered slots.
class SfxFilters {
public:
    static constexpr int SlotCount = 8;

    /// One-pole low-pass with coefficient a (held to 0..1).
    float Lp(float x, float a);
    /// One-pole high-pass (a leaky differentiator).
    float Hp(float x);
    /// State-variable band-pass with coefficient a (held to 0.01..0.9, where it stays stable).
    float Bp(float x, float a);

    /// The biquad in slot i; an index outside 0..7 is held to the nearest slot.
    SfxBiquad& Slot(int i);
    float Lo(int slot, float x, float hz, float q);
    float Hi(int slot, float x, float hz, float q);
    /// A resonant mode: a band-pass scaled so that its ringing does not get quieter as Q rises.
    float Mode(int slot, float x, float hz, float q);

private:
    float lp = 0;
    float bpLow = 0;
    float bpBand = 0;
    float hpPrev = 0;
    float hpOut = 0;
    std::array<SfxBiquad, SlotCount> bq{};
};
