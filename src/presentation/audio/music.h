#pragma once

#include "engine/audio/mixer.h"
#include "engine/core/component.h"
#include "presentation/audio/music_track.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class MusicClip;

/// The background music: one looping track at a time, cross-faded into the next. The player lives on an
/// object "Music" kept across scenes for the whole process, made by the first Play, so the music goes on
/// through a scene switch. A track is the recorded clip "Audio/Music/bgm_" + its name in lower case (the
/// endless night falls back to the night's), or else its synthesiser, composed once and played as it is
/// heard. A track that returns takes up where it was left. Nothing here fails: a track without a sound,
/// or with no room in the mixer, is silence.
class Music : public Component {
public:
    static constexpr std::string_view Pref = "corvane_music_on";
    static constexpr std::string_view ResourcePrefix = "Audio/Music/bgm_";
    /// The mixer group the music plays in.
    static constexpr int MixerGroup = 2;
    /// The shortest cross-fade used, whatever fadeSeconds says.
    static constexpr float ShortestFade = 0.05f;
    /// A track cut off by a second switch glides out in the mixer's few milliseconds; its stream is taken
    /// away this long after, when even a late audio device has played the glide.
    static constexpr float RetireSeconds = 0.1f;

    /// Fades to the track (None fades to silence); nothing when it is already the one playing.
    static void Play(MusicTrack track);
    static bool Enabled() { return enabled; }
    /// Switches the music on or off and stores the choice in the preferences at once. Off is silent from
    /// the next frame on, without stopping the tracks; on brings the volume back the frame after.
    static void SetEnabled(bool on);
    /// The player, made on first use.
    static Music& Instance();
    /// The track last asked for.
    static MusicTrack Current() { return current; }
    /// Forgets the process's clips, so each track looks for its recorded clip again on its next play.
    /// For tests and for a game that registers its sounds anew; what is playing plays on.
    static void ForgetClips();

    float volume = 0.42f;
    float fadeSeconds = 2;

private:
    /// One of the two voices: the clip it holds and the mixer stream that plays it.
    struct Voice {
        std::shared_ptr<MusicClip> clip;
        StreamId stream;
        bool playing = false;
        float sentVolume = 0;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// A cut-off voice's stream, gliding to silence before it is taken away.
    struct Retired {
        StreamId stream;
        const MusicClip* clip = nullptr;
        float since = 0;
    };

    void Switch(MusicTrack track);
    void Cut(Voice& voice, const MusicClip* next);
    void Start(Voice& voice, std::shared_ptr<MusicClip> clip);
    void DropRetired(bool all, const MusicClip* clip = nullptr);
    static void Stop(Voice& voice);
    static void SetVolume(Voice& voice, float value, float glideSeconds);
    static std::shared_ptr<MusicClip> ClipFor(MusicTrack track);

    static inline Music* instance = nullptr;
    static inline bool enabled = true;
    static inline MusicTrack current = MusicTrack::None;

    Voice a;  // The incoming, current track.
    Voice b;  // The outgoing one.
    float fade = 1;
    std::map<const MusicClip*, std::int64_t> resumeAt;
    std::vector<Retired> retired;
};
