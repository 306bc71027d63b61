#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

void AudioClip::Compact() {
    if (samples.empty()) return;
    compact.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        compact[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * CompactScale));
    // The float samples are given back at once rather than kept as spare capacity.
    std::vector<float>().swap(samples);
}
