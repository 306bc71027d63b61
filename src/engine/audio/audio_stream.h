#pragma once

#include <cstdint>

/// A sound that the mixer pulls from, block by block, while it plays: music made as it is heard, or a
/// clip played as a loop. Read and Seek run on the audio thread and must neither allocate, lock nor
/// wait; they may only touch the stream's own state.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    virtual int SampleRate() const = 0;
    /// 1 or 2; streams with more channels are refused.
    virtual int Channels() const = 0;
    /// Writes up to `frames` frames of interleaved samples in -1..1 and returns how many it wrote. Fewer
    /// than asked means the stream has ended; a loop never ends.
    virtual int Read(float* out, int frames) = 0;
    /// Goes to a frame; a loop takes it modulo its length.
    virtual void Seek(std::int64_t frame) = 0;
    /// A loop's length in frames, by which reported positions wrap; 0 for a stream without one.
    virtual std::int64_t Length() const { return 0; }
};
