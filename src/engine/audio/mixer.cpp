/*
 * Mixes one-shot clips and pulled streams into stereo float blocks. The main thread's methods
 * check their input and send a Command; Render applies the waiting commands, then mixes. Clips and
 * streams cross over as raw pointers while the main thread keeps the owning references, and the
 * audio side reports through the returns queue when it has let one go, so Collect does the
 * releasing on the main thread. While detached there is no queueing: Send applies each command at
 * once on the calling thread.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/spsc_queue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <unordered_map>

namespace {

// Bounds what can wait between two Render calls; once the queue is full, Send returns false and
// the command is not queued.
constexpr std::size_t CommandCapacity = 1024;
// Each clip and stream that the audio thread lets go of comes back through here. Uses are bounded by what
// is queued, what is sounding and what came back since the main thread last looked, so this never fills
// while the main thread keeps sending.
constexpr std::size_t ReturnCapacity = 4096;
// How much is asked of a stream's source in one Read; anything shorter counts as its end.
constexpr int StreamBlockFrames = 256;
constexpr int OutputChannels = 2;
// A voice that is cut off fades out over this many frames (about 1.5 ms), because a sudden stop clicks.
constexpr int CutFadeFrames = 64;
// Even a change of volume asked for at once glides over this long, because a jump in volume clicks.
constexpr float ShortestGlideSeconds = 0.005f;

/// A volume that cannot upset the mix: finite and not below zero.
float SafeVolume(float volume) {
    // The finite test has to come first: std::max(NaN, 0.0f) returns NaN, which would spread
    // through the sum.
    return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

// Carries either one finished use of a clip or one freed stream slot; the other field keeps its
// default.
struct Returned {
    const AudioClip* clip = nullptr;
    int streamSlot = -1;
};

// One sounding clip. A null clip marks the voice as free, so the other fields mean something only
// while it is set.
struct Voice {
    const AudioClip* clip = nullptr;
    // Counted in clip frames with a fraction; step is how many clip frames one output frame
    // advances.
    double position = 0;
    double step = 1;
    float volume = 0;
    int group = 0;
    // A start number rather than a duration: the smallest is the oldest voice.
    std::uint64_t age = 0;
};

// The audio side's view of a stream. Output is interpolated between the source frames now and
// next, with frac as the place between them, and block buffers what the source delivered last.
struct Stream {
    AudioStream* source = nullptr;
    int channels = 1;
    double step = 1;
    double frac = 0;
    float volume = 0;
    // A glide adds volumeStep to volume on each output frame until rampLeft runs out, ending at
    // target.
    float target = 0;
    float volumeStep = 0;
    std::int64_t rampLeft = 0;
    int group = 0;
    bool playing = false;
    // Set when the last frame has been played out, whereas sourceDone only says that the source
    // has no more to give; buffered frames may still be waiting then.
    bool ended = false;
    bool sourceDone = false;
    bool nextValid = false;
    // The source frame that now holds. It keeps growing when a loop comes round and is wrapped
    // only in Publish.
    std::int64_t index = 0;
    std::int64_t length = 0;
    std::array<float, OutputChannels> now{};
    std::array<float, OutputChannels> next{};
    std::array<float, static_cast<std::size_t>(StreamBlockFrames) * OutputChannels> block{};
    int blockFrames = 0;
    int blockAt = 0;
};

// Lets the main thread read a stream's state without a lock. Relaxed order is enough because each
// value stands alone and guards no other data.
struct StreamStatus {
    std::atomic<std::int64_t> position{0};
    std::atomic<bool> playing{false};
};

// The main thread's side of a stream slot. source keeps the stream alive until the audio side
// returns the slot, and generation tells successive users of one slot apart.
struct Held {
    std::shared_ptr<AudioStream> source;
    std::uint32_t generation = 0;
    bool inUse = false;
    bool removing = false;
    bool removeSent = false;
};

}  // namespace

// One request to the audio side, with fields shared between types: index is a stream slot or a
// group, value a volume, and frames a seek target, a glide length or, for AddStream, the group.
// The pointers own nothing.
struct Mixer::Command {
    enum class Type : std::uint8_t {
        Play,
        StopVoices,
        AddStream,
        RemoveStream,
        StreamPlaying,
        StreamVolume,
        StreamSeek,
        GroupVolume,
        MasterVolume,
    };
    Type type = Type::Play;
    int index = 0;
    const AudioClip* clip = nullptr;
    AudioStream* stream = nullptr;
    float value = 0;
    float pitch = 1;
    std::int64_t frames = 0;
    bool flag = false;
};

// Everything both threads need, grouped by who may touch it. Only the two queues and the atomics
// may be used from both sides while a device is running.
struct Mixer::State {
    explicit State(int outputRate, int cap) : rate(outputRate), voiceCap(cap) {
        groupVolume.fill(1.0f);
        groupVolumeMain.fill(1.0f);
    }

    // Shared between the threads.
    SpscQueue<Command, CommandCapacity> commands;
    SpscQueue<Returned, ReturnCapacity> returns;
    std::array<StreamStatus, MaxStreams> status;
    std::atomic<int> activeVoices{0};

    // The audio thread's own.
    int rate;
    int voiceCap;
    std::array<Voice, MaxVoices> voices;
    std::uint64_t nextAge = 1;
    std::array<Stream, MaxStreams> streams;
    std::array<float, Groups> groupVolume{};
    float master = 1;
    // The fading ends of cut-off voices, heard at the start of the next block.
    std::array<float, static_cast<std::size_t>(CutFadeFrames) * OutputChannels> cutTail{};
    int cutTailFrames = 0;

    // The main thread's own.
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, int>> clips;
    std::array<Held, MaxStreams> held;
    // The main thread's copy of the group volumes, so that GroupVolume need not read the array the
    // audio thread writes.
    std::array<float, Groups> groupVolumeMain{};
    bool detached = false;

    void Apply(const Command& command);
    void Release(const AudioClip* clip) { returns.Push(Returned{clip, -1}); }
    void StartVoice(const Command& command);
    void AddVoice(Voice& voice, float* out, int frames, bool fadeOut);
    template <typename SampleType>
    void AddVoiceFrom(Voice& voice, const SampleType* samples, float scale, float* out, int frames, bool fadeOut);
    void Cut(Voice& voice);
    void AddCutTail(float* out, int frames);
    void Publish(int slot);
    bool Fetch(Stream& stream, std::array<float, OutputChannels>& frame);
    void Prime(Stream& stream);
    void MixVoices(float* out, int frames);
    void MixStream(Stream& stream, float* out, int frames);
};

// Takes the first free voice within voiceCap, or cuts the oldest one to make room.
void Mixer::State::StartVoice(const Command& command) {
    Voice* slot = nullptr;
    for (int i = 0; i < voiceCap; ++i)
        if (voices[i].clip == nullptr) {
            slot = &voices[i];
            break;
        }
    if (slot == nullptr) {
        // Every voice is busy: the oldest has been heard longest and is the least missed.
        slot = &*std::min_element(voices.begin(), voices.begin() + voiceCap,
                                  [](const Voice& a, const Voice& b) { return a.age < b.age; });
        Cut(*slot);
    }
    slot->clip = command.clip;
    slot->position = 0;
    // A 22050 Hz clip at pitch 1 on a 44100 Hz output gives 0.5, so each clip frame lasts two
    // output frames; pitch 2 makes it 1.
    slot->step = static_cast<double>(command.pitch) * command.clip->sampleRate / rate;
    slot->volume = command.value;
    slot->group = command.index;
    slot->age = nextAge++;
}

void Mixer::State::Publish(int slot) {
    const Stream& s = streams[slot];
    // A loop of 1000 frames with index 2500 reports 500.
    status[slot].position.store(s.length > 0 ? s.index % s.length : s.index, std::memory_order_relaxed);
    status[slot].playing.store(s.playing, std::memory_order_relaxed);
}

// Hands out the next source frame as a stereo pair and refills the block when it is used up.
// False, with a silent frame, means the stream has no more.
bool Mixer::State::Fetch(Stream& s, std::array<float, OutputChannels>& frame) {
    if (s.blockAt >= s.blockFrames) {
        s.blockAt = 0;
        // A source that claims more than it was asked for is not believed past the block's end.
        s.blockFrames =
            s.sourceDone ? 0 : std::clamp(s.source->Read(s.block.data(), StreamBlockFrames), 0, StreamBlockFrames);
        // A short block is the stream's last; it is not asked again until it is sought.
        if (s.blockFrames < StreamBlockFrames) s.sourceDone = true;
        if (s.blockFrames == 0) {
            frame = {0, 0};
            return false;
        }
    }
    const float* at = s.block.data() + static_cast<std::ptrdiff_t>(s.blockAt) * s.channels;
    // For a mono source channels - 1 is 0, so both sides get the same sample.
    frame = {at[0], at[s.channels - 1]};
    ++s.blockAt;
    return true;
}

// Drops what was buffered and loads now and next afresh. The source must already stand at the
// wanted frame, because reading starts here.
void Mixer::State::Prime(Stream& s) {
    s.blockFrames = 0;
    s.blockAt = 0;
    s.sourceDone = false;
    s.frac = 0;
    s.ended = !Fetch(s, s.now);
    // With a single frame left this fails and next is silence, so that frame fades out instead of
    // being repeated.
    s.nextValid = Fetch(s, s.next);
    if (s.ended) s.playing = false;
}

void Mixer::State::Apply(const Command& c) {
    switch (c.type) {
    case Command::Type::Play: StartVoice(c); break;
    case Command::Type::StopVoices:
        for (Voice& v : voices)
            if (v.clip != nullptr) Cut(v);
        break;
    case Command::Type::AddStream: {
        Stream& s = streams[c.index];
        s.source = c.stream;
        s.channels = c.stream->Channels();
        s.step = static_cast<double>(c.stream->SampleRate()) / rate;
        // Both are set so that the stream starts at its volume with no glide pending.
        s.volume = s.target = c.value;
        s.rampLeft = 0;
        s.group = static_cast<int>(c.frames);
        // A new stream stays paused until a StreamPlaying command starts it.
        s.playing = false;
        s.index = 0;
        s.length = std::max<std::int64_t>(0, c.stream->Length());
        Prime(s);
        Publish(c.index);
        break;
    }
    case Command::Type::RemoveStream:
        // Cleared before the slot is returned, because the main thread may destroy the source as
        // soon as it sees the return.
        streams[c.index].source = nullptr;
        streams[c.index].playing = false;
        Publish(c.index);
        returns.Push(Returned{nullptr, c.index});
        break;
    case Command::Type::StreamPlaying: {
        Stream& s = streams[c.index];
        // An ended stream cannot be started again by this alone; it has to be sought first.
        s.playing = c.flag && !s.ended;
        Publish(c.index);
        break;
    }
    case Command::Type::StreamVolume: {
        Stream& s = streams[c.index];
        s.target = c.value;
        s.rampLeft = c.frames;
        if (c.frames <= 0)
            s.volume = c.value;
        else
            s.volumeStep = (s.target - s.volume) / static_cast<float>(c.frames);
        break;
    }
    case Command::Type::StreamSeek: {
        Stream& s = streams[c.index];
        // The source moves before Prime, which reads from it straight away.
        s.source->Seek(c.frames);
        s.index = s.length > 0 ? ((c.frames % s.length) + s.length) % s.length : std::max<std::int64_t>(0, c.frames);
        // A stream that stopped at its end counts as playing, so seeking back resumes it; a paused
        // one stays paused.
        const bool wasPlaying = s.playing || s.ended;
        s.ended = false;
        Prime(s);
        s.playing = wasPlaying && !s.ended;
        Publish(c.index);
        break;
    }
    case Command::Type::GroupVolume: groupVolume[c.index] = c.value; break;
    case Command::Type::MasterVolume: master = c.value; break;
    }
}

// Chooses the sample format once per call, so the inner loop need not test it for every sample.
void Mixer::State::AddVoice(Voice& v, float* out, int frames, bool fadeOut) {
    const AudioClip& clip = *v.clip;
    if (clip.IsCompact())
        AddVoiceFrom(v, clip.compact.data(), 1.0f / AudioClip::CompactScale, out, frames, fadeOut);
    else
        AddVoiceFrom(v, clip.samples.data(), 1.0f, out, frames, fadeOut);
}

// Adds up to frames output frames of the voice to out and moves its position along, stopping at
// the clip's end. It leaves the voice occupied; the callers release it.
template <typename SampleType>
void Mixer::State::AddVoiceFrom(Voice& v, const SampleType* samples, float scale, float* out, int frames,
                                bool fadeOut) {
    const AudioClip& clip = *v.clip;
    const std::int64_t length = clip.Frames();
    const int channels = clip.channels;
    const auto data = [samples, scale](std::int64_t i) { return static_cast<float>(samples[i]) * scale; };
    const float gain = v.volume * groupVolume[v.group];
    for (int i = 0; i < frames; ++i) {
        const auto at = static_cast<std::int64_t>(v.position);
        if (at >= length) break;
        // At position 2.25 this is 0.25, so the output takes three quarters of frame 2 and one
        // quarter of frame 3.
        const auto t = static_cast<float>(v.position - static_cast<double>(at));
        const bool last = at + 1 >= length;
        // Over 64 frames the factor falls from 63/64 on the first to 0 on the last.
        const float envelope = fadeOut ? 1.0f - static_cast<float>(i + 1) / static_cast<float>(frames) : 1.0f;
        for (int c = 0; c < OutputChannels; ++c) {
            const int source = std::min(c, channels - 1);
            const float a = data(at * channels + source);
            // Past the end a one-shot fades into silence, not into its own start.
            const float b = last ? 0.0f : data((at + 1) * channels + source);
            out[i * OutputChannels + c] += (a + (b - a) * t) * gain * envelope;
        }
        v.position += v.step;
    }
}

// Renders the voice's next frames, fading, into cutTail and frees the voice. Several cuts before
// one block add up in the same tail.
void Mixer::State::Cut(Voice& v) {
    AddVoice(v, cutTail.data(), CutFadeFrames, true);
    cutTailFrames = CutFadeFrames;
    // Must follow AddVoice, which still reads the samples: once returned, the clip may be freed by
    // the main thread.
    Release(v.clip);
    v.clip = nullptr;
}

void Mixer::State::AddCutTail(float* out, int frames) {
    const int n = std::min(frames, cutTailFrames);
    for (int i = 0; i < n * OutputChannels; ++i) out[i] += cutTail[i];
    // What this block did not take moves to the front for the next one.
    const auto used = static_cast<std::ptrdiff_t>(n) * OutputChannels;
    std::copy(cutTail.begin() + used, cutTail.end(), cutTail.begin());
    // Cut adds to the tail, so the vacated end has to be zero. After a 40-frame block, 24 of 64
    // frames move forward and the last 40 are cleared.
    std::fill(cutTail.end() - used, cutTail.end(), 0.0f);
    cutTailFrames -= n;
}

void Mixer::State::MixVoices(float* out, int frames) {
    int active = 0;
    for (Voice& v : voices) {
        if (v.clip == nullptr) continue;
        AddVoice(v, out, frames, false);
        // A voice that reached its end in this block is released now and no longer counted as
        // active.
        if (static_cast<std::int64_t>(v.position) >= v.clip->Frames()) {
            Release(v.clip);
            v.clip = nullptr;
        } else {
            ++active;
        }
    }
    activeVoices.store(active, std::memory_order_relaxed);
}

// Interpolates the stream into out, one glide step per output frame, and fetches source frames as
// frac passes whole numbers.
void Mixer::State::MixStream(Stream& s, float* out, int frames) {
    const float groupGain = groupVolume[s.group];
    for (int i = 0; i < frames; ++i) {
        const auto t = static_cast<float>(s.frac);
        const float gain = s.volume * groupGain;
        for (int c = 0; c < OutputChannels; ++c)
            out[i * OutputChannels + c] += (s.now[c] + (s.next[c] - s.now[c]) * t) * gain;
        if (s.rampLeft > 0) {
            s.volume += s.volumeStep;
            // Lands exactly on the target, whatever rounding the repeated additions gathered.
            if (--s.rampLeft == 0) s.volume = s.target;
        }
        s.frac += s.step;
        // A loop rather than a test, because a source at twice the output rate moves on two frames
        // per output frame.
        while (s.frac >= 1) {
            s.frac -= 1;
            // now was the last real frame and has faded into silence, so the rest of the block
            // gets nothing from this stream.
            if (!s.nextValid) {
                s.ended = true;
                s.playing = false;
                return;
            }
            s.now = s.next;
            ++s.index;
            s.nextValid = Fetch(s, s.next);
        }
    }
}

Mixer::Mixer(int sampleRate, int voiceCap)
    : rate(std::max(sampleRate, 1)), state(std::make_unique<State>(rate, std::clamp(voiceCap, 1, MaxVoices))) {}

Mixer::~Mixer() = default;

// False means that the queue was full and the command is lost unless the caller sends it again.
bool Mixer::Send(const Command& command) {
    if (state->detached) {
        state->Apply(command);
        return true;
    }
    return state->commands.Push(command);
}

// Run by the main thread to take back what the audio side has finished with. The last references
// held here are dropped in this method, so freeing memory never falls to the audio thread.
void Mixer::Collect() {
    Returned item;
    while (state->returns.Pop(item)) {
        if (item.clip != nullptr) {
            auto it = state->clips.find(item.clip);
            if (it != state->clips.end() && --it->second.second <= 0) state->clips.erase(it);
        } else if (item.streamSlot >= 0) {
            Held& h = state->held[item.streamSlot];
            h.source.reset();
            // generation is kept, so ids from the slot's earlier use still fail in Owns.
            h.inUse = h.removing = h.removeSent = false;
        }
    }
    // A removal that found the queue full is sent again, so its slot is not lost.
    for (int slot = 0; slot < MaxStreams; ++slot) {
        Held& h = state->held[slot];
        if (h.removing && !h.removeSent) {
            Command c;
            c.type = Command::Type::RemoveStream;
            c.index = slot;
            h.removeSent = Send(c);
        }
    }
}

bool Mixer::Owns(StreamId id) const {
    if (id.slot < 0 || id.slot >= MaxStreams) return false;
    const Held& h = state->held[id.slot];
    // If slot 3 was given out with generation 1, removed and reused as generation 2, the old id no
    // longer matches.
    return h.inUse && !h.removing && h.generation == id.generation;
}

bool Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, int group) {
    Collect();
    if (!clip || clip->Frames() <= 0 || clip->sampleRate <= 0 || clip->channels < 1 || clip->channels > 2) return false;
    // Negating the comparison also turns away a NaN pitch.
    if (!(pitch > 0) || !std::isfinite(pitch) || group < 0 || group >= Groups) return false;
    Command c;
    c.type = Command::Type::Play;
    c.clip = clip.get();
    c.value = SafeVolume(volume);
    c.pitch = pitch;
    c.index = group;
    // Counts the uses of each clip, so one played twice is held until both have come back. The
    // entry must exist before Send, since the audio thread may use the pointer at once.
    auto& entry = state->clips[clip.get()];
    entry.first = std::move(clip);
    ++entry.second;
    if (Send(c)) {
        // Detached, a stolen voice has already come back.
        if (state->detached) Collect();
        return true;
    }
    // The command never left, so no return will come for this use and it is taken back here.
    if (--entry.second <= 0) state->clips.erase(c.clip);
    return false;
}

void Mixer::StopVoices() {
    Command c;
    c.type = Command::Type::StopVoices;
    Send(c);
    Collect();
}

StreamId Mixer::AddStream(std::shared_ptr<AudioStream> source, float volume, int group) {
    Collect();
    if (!source || source->SampleRate() <= 0 || source->Channels() < 1 || source->Channels() > 2) return {};
    if (group < 0 || group >= Groups) return {};
    for (int slot = 0; slot < MaxStreams; ++slot) {
        Held& h = state->held[slot];
        if (h.inUse) continue;
        Command c;
        c.type = Command::Type::AddStream;
        c.index = slot;
        c.stream = source.get();
        c.value = SafeVolume(volume);
        c.frames = group;
        // Nothing in the slot has changed yet, so a full queue leaves it free.
        if (!Send(c)) return {};
        h.source = std::move(source);
        h.inUse = true;
        ++h.generation;
        return StreamId{slot, h.generation};
    }
    return {};
}

void Mixer::RemoveStream(StreamId id) {
    if (!Owns(id)) return;
    Held& h = state->held[id.slot];
    // Makes the id invalid at once, while inUse keeps the slot from being given out until the
    // audio side returns it.
    h.removing = true;
    Command c;
    c.type = Command::Type::RemoveStream;
    c.index = id.slot;
    h.removeSent = Send(c);
    Collect();
}

void Mixer::SetStreamPlaying(StreamId id, bool playing) {
    if (!Owns(id)) return;
    Command c;
    c.type = Command::Type::StreamPlaying;
    c.index = id.slot;
    c.flag = playing;
    Send(c);
}

void Mixer::SetStreamVolume(StreamId id, float volume, float fadeSeconds) {
    if (!Owns(id)) return;
    Command c;
    c.type = Command::Type::StreamVolume;
    c.index = id.slot;
    c.value = SafeVolume(volume);
    // A fade that is not finite falls back to the shortest glide. Two seconds at 44100 Hz become
    // 88200 frames.
    const float seconds =
        std::isfinite(fadeSeconds) ? std::max(fadeSeconds, ShortestGlideSeconds) : ShortestGlideSeconds;
    const float frames = seconds * static_cast<float>(rate);
    c.frames = static_cast<std::int64_t>(std::lround(frames));
    Send(c);
}

void Mixer::SeekStream(StreamId id, std::int64_t frame) {
    if (!Owns(id)) return;
    Command c;
    c.type = Command::Type::StreamSeek;
    c.index = id.slot;
    c.frames = frame;
    Send(c);
}

// The source frame last published by the audio side, so a seek still in the queue does not show
// yet; 0 for an id that is no longer valid.
std::int64_t Mixer::StreamPosition(StreamId id) const {
    return Owns(id) ? state->status[id.slot].position.load(std::memory_order_relaxed) : 0;
}

bool Mixer::StreamPlaying(StreamId id) const {
    return Owns(id) && state->status[id.slot].playing.load(std::memory_order_relaxed);
}

void Mixer::SetGroupVolume(int group, float volume) {
    if (group < 0 || group >= Groups) return;
    state->groupVolumeMain[group] = SafeVolume(volume);
    Command c;
    c.type = Command::Type::GroupVolume;
    c.index = group;
    c.value = state->groupVolumeMain[group];
    Send(c);
}

float Mixer::GroupVolume(int group) const {
    return group >= 0 && group < Groups ? state->groupVolumeMain[group] : 0.0f;
}

void Mixer::SetMasterVolume(float volume) {
    Command c;
    c.type = Command::Type::MasterVolume;
    c.value = SafeVolume(volume);
    Send(c);
}

// The count from the last mixed block; voices started since then are not in it.
int Mixer::ActiveVoices() const {
    return state->activeVoices.load(std::memory_order_relaxed);
}

// Must not run alongside Render: draining the queue here makes the caller its consumer, and Apply
// changes the audio side's state.
void Mixer::SetDetached(bool detached) {
    if (detached) {
        // Whatever the audio thread left in the queue is carried out now, in order.
        Command c;
        while (state->commands.Pop(c)) state->Apply(c);
    }
    state->detached = detached;
    Collect();
}

// The order matters: commands come first, so that a voice cut by one of them has its fade in the
// tail before the tail is added to this block.
void Mixer::Render(float* out, int frames) {
    Command c;
    while (state->commands.Pop(c)) state->Apply(c);
    if (frames <= 0) return;
    // Voices, streams and the tail all add to the buffer, so it must start at zero.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * OutputChannels, 0.0f);
    state->AddCutTail(out, frames);
    state->MixVoices(out, frames);
    for (int slot = 0; slot < MaxStreams; ++slot) {
        Stream& s = state->streams[slot];
        if (s.source == nullptr) continue;
        if (s.playing) state->MixStream(s, out, frames);
        // Paused streams are published as well.
        state->Publish(slot);
    }
    const float master = state->master;
    // Clamped only after the master volume: two voices summing to 1.6 at master 0.5 give 0.8 and
    // lose nothing.
    for (int i = 0; i < frames * OutputChannels; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

// Renders on the calling thread and collects at once, so it must not be used while a device
// callback is rendering. A negative count yields an empty result.
std::vector<float> Mixer::RenderFrames(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * OutputChannels);
    Render(out.data(), frames);
    Collect();
    return out;
}
