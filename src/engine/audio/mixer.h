#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct AudioClip;
class AudioStream;

/// Names a stream added to a mixer. An id whose stream has been removed is ignored by every call.
struct StreamId {
    int slot = -1;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot >= 0; }
};

/// Mixes one-shot voices and pulled streams into interleaved stereo floats.
///
/// The main thread sends commands through a lock-free queue; Render, on the audio thread, takes them at
/// the start of each block, and it neither allocates, locks nor waits. Clips and streams are kept alive by
/// the main thread until the audio thread has let go of them, so nothing is freed on the audio thread.
/// Every voice and stream belongs to one of a few groups, each with its own volume.
class Mixer {
public:
    static constexpr int MaxVoices = 48;
    static constexpr int MaxStreams = 8;
    static constexpr int Groups = 4;

    /// Output at this rate; at most voiceCap one-shots at once (clamped to 1..MaxVoices).
    explicit Mixer(int sampleRate, int voiceCap = MaxVoices);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return rate; }

    // Main thread.

    /// Plays a clip once at a volume and a pitch (2 is an octave up, and twice as short). With every
    /// voice busy the oldest is cut off. False, and nothing plays, for a clip without frames or with
    /// other than 1 or 2 channels, a pitch that is not above 0, a bad group or a full queue.
    bool Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch = 1, int group = 0);
    /// Cuts off every one-shot.
    void StopVoices();

    /// Adds a stream, paused, at a volume; SetStreamPlaying starts it. An empty id when every stream slot
    /// is taken, the stream has other than 1 or 2 channels or no rate, or the group is bad.
    StreamId AddStream(std::shared_ptr<AudioStream> source, float volume, int group = 0);
    void RemoveStream(StreamId id);
    /// Starts or pauses the stream where it is. A stream that has ended plays again only after a seek.
    void SetStreamPlaying(StreamId id, bool playing);
    /// Moves the stream's volume to the value in a straight line over fadeSeconds; even a change asked
    /// for at once takes a few milliseconds, so that it does not click.
    void SetStreamVolume(StreamId id, float volume, float fadeSeconds = 0);
    /// Playback continues from this frame of the stream.
    void SeekStream(StreamId id, std::int64_t frame);
    /// The frame being heard, wrapped by the stream's loop length, as of the last block mixed.
    std::int64_t StreamPosition(StreamId id) const;
    /// Playing and not yet ended, as of the last block mixed.
    bool StreamPlaying(StreamId id) const;

    void SetGroupVolume(int group, float volume);
    float GroupVolume(int group) const;
    void SetMasterVolume(float volume);
    /// One-shots sounding, as of the last block mixed.
    int ActiveVoices() const;

    /// With no audio thread to take commands (no device), each command is carried out as it is sent,
    /// so state such as positions and removals stays true while nothing is heard.
    void SetDetached(bool detached);

    // Audio thread.

    /// Takes the commands sent so far and mixes `frames` stereo frames into out, in -1..1.
    void Render(float* out, int frames);

    /// Renders frames without a device, for tests and offline use; main thread, allocates.
    std::vector<float> RenderFrames(int frames);

private:
    struct State;
    struct Command;
    bool Send(const Command& command);
    void Collect();
    bool Owns(StreamId id) const;

    int rate;
    std::unique_ptr<State> state;
};
