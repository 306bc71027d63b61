#pragma once

#include "engine/audio/audio_stream.h"
#include "presentation/audio/music_synth.h"

/// A synthesised track as the mixer hears it: 32000 Hz mono, a loop of the synthesiser's length, made
/// block by block while it plays. Once handed to the mixer, only the audio thread touches it.
class MusicStream : public AudioStream {
public:
    explicit MusicStream(MusicTrack track) : synth(track) {}

    int SampleRate() const override { return MusicSynth::SampleRate; }
    int Channels() const override { return 1; }
    /// Always fills every frame asked for: a loop never ends.
    int Read(float* out, int frames) override;
    /// Any frame, negative ones included, is taken modulo the loop.
    void Seek(std::int64_t frame) override;
    std::int64_t Length() const override { return synth.LoopSamples(); }

private:
    MusicSynth synth;
    int position = 0;
};
