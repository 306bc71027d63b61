#pragma once

#include "presentation/audio/music_track.h"

#include <cstdint>
#include <memory>
#include <string>

struct AudioClip;
class AudioStream;
class MusicStream;

/// One background track's sound: a recorded loop, or the synthesiser's stream made while it plays.
class MusicClip {
public:
    /// A recorded loop; each voice that plays it reads its own copy of the position. Null for no clip.
    static std::shared_ptr<MusicClip> Recorded(std::shared_ptr<const AudioClip> clip);
    /// The track's synthesiser, composed now, named "bgm_" + the track's name as written.
    static std::shared_ptr<MusicClip> Generated(MusicTrack track);

    const std::string& Name() const { return name; }
    /// In frames of the clip's own rate; positions wrap by it.
    std::int64_t Length() const { return length; }
    /// The stream to hand the mixer when a voice starts this clip. A generated clip has a single stream,
    /// so one voice at a time may play it.
    std::shared_ptr<AudioStream> Open() const;
    /// Every voice that plays this clip plays the one stream of its synthesiser.
    bool SingleStream() const { return generated != nullptr; }

private:
    std::string name;
    std::int64_t length = 0;
    std::shared_ptr<const AudioClip> recorded;
    std::shared_ptr<MusicStream> generated;
};
