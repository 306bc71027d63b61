#pragma once

#include <string>
#include <vector>

/// A sound held in memory: interleaved float samples in -1..1. Sound effects and music made in code and
/// WAV files read from data/ all end up as one of these, registered under a resource path.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0; }
};
