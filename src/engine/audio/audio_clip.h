#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// A sound held in memory: interleaved samples in -1..1. Sound effects and music made in code and WAV files
/// read from data/ all end up as one of these, registered under a resource path. A clip is made in float;
/// one that is kept for long can be made compact, 16 bits a sample, which is what a sound card plays and half
/// the memory: the game's synthesised effects are the largest thing it holds apart from the driver's.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    /// The samples as made; empty once the clip is compact.
    std::vector<float> samples;
    /// The samples times CompactScale, rounded; filled by Compact, which empties samples.
    std::vector<std::int16_t> compact;

    static constexpr float CompactScale = 32767.0f;

    bool IsCompact() const { return samples.empty() && !compact.empty(); }
    std::size_t SampleCount() const { return IsCompact() ? compact.size() : samples.size(); }
    /// Sample i of the interleaved samples, whichever way they are held.
    float Sample(std::size_t i) const {
        return IsCompact() ? static_cast<float>(compact[i]) / CompactScale : samples[i];
    }
    int Frames() const { return channels > 0 ? static_cast<int>(SampleCount()) / channels : 0; }
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0; }

    /// Holds the samples in 16 bits from now on, clamped to -1..1 and rounded to the nearest step.
    void Compact();
};
