/*
 * Copies a clip's samples into the caller's buffer run by run, keeping its place in position,
 * counted in frames. Read and Seek share that place, and neither changes the clip.
 */
#include "engine/audio/clip_stream.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>

ClipStream::ClipStream(std::shared_ptr<const AudioClip> source, bool looping)
    : clip(std::move(source)), loop(looping) {}

int ClipStream::SampleRate() const {
    return clip->sampleRate;
}
int ClipStream::Channels() const {
    return clip->channels;
}
std::int64_t ClipStream::Length() const {
    return loop ? clip->Frames() : 0;
}

int ClipStream::Read(float* out, int frames) {
    const std::int64_t length = clip->Frames();
    const int channels = clip->channels;
    int written = 0;
    // The length test matters for a looping clip without frames, which would otherwise go round
    // forever.
    while (written < frames && length > 0) {
        if (position >= length) {
            if (!loop) break;
            position = 0;
        }
        // A run stops at the clip's end or the buffer's: with 100 frames, position 90 and 30
        // wanted, a loop copies 10 and then 20.
        const auto run = static_cast<int>(std::min<std::int64_t>(frames - written, length - position));
        float* to = out + static_cast<std::ptrdiff_t>(written) * channels;
        const auto first = static_cast<std::size_t>(position * channels);
        if (clip->IsCompact()) {
            for (int i = 0; i < run * channels; ++i) to[i] = clip->Sample(first + static_cast<std::size_t>(i));
        } else {
            std::copy_n(clip->samples.data() + first, run * channels, to);
        }
        written += run;
        position += run;
    }
    return written;
}

void ClipStream::Seek(std::int64_t frame) {
    const std::int64_t length = clip->Frames();
    if (length <= 0) {
        position = 0;
        return;
    }
    // The remainder of a negative number is negative in C++, so the length is added: frame -1 of
    // 100 becomes 99.
    position = loop ? ((frame % length) + length) % length : std::clamp<std::int64_t>(frame, 0, length);
}
