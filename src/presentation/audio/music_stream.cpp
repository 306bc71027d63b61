/*
 * Renders blocks at a position kept within the loop.
 */
#include "presentation/audio/music_stream.h"

#include <span>

int MusicStream::Read(float* out, int frames) {
    if (frames <= 0) return 0;
    synth.Render(std::span<float>(out, static_cast<std::size_t>(frames)), position);
    Seek(static_cast<std::int64_t>(position) + frames);
    return frames;
}

void MusicStream::Seek(std::int64_t frame) {
    const std::int64_t loop = synth.LoopSamples();
    // The second modulo lifts negative frames: in a loop of 100, -30 becomes 70.
    position = static_cast<int>(((frame % loop) + loop) % loop);
}
