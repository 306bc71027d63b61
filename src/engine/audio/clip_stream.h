#pragma once

#include "engine/audio/audio_stream.h"

#include <memory>

struct AudioClip;

/// Plays a clip held in memory as a stream, as a seamless loop or once.
class ClipStream : public AudioStream {
public:
    /// A clip without frames, or no clip, plays as silence that ends at once.
    ClipStream(std::shared_ptr<const AudioClip> clip, bool loop);

    int SampleRate() const override;
    int Channels() const override;
    int Read(float* out, int frames) override;
    void Seek(std::int64_t frame) override;
    std::int64_t Length() const override;

private:
    std::shared_ptr<const AudioClip> clip;
    bool loop;
    std::int64_t position = 0;
};
