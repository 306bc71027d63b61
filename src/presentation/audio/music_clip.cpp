/*
 * Builds a clip around either a recording or a synthesiser; which pointer is set later decides the
 * stream.
 */
#include "presentation/audio/music_clip.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_stream.h"
#include "presentation/audio/music_stream.h"

std::shared_ptr<MusicClip> MusicClip::Recorded(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return nullptr;
    auto made = std::make_shared<MusicClip>();
    // Name and length are read before the move below empties the pointer.
    made->name = clip->name;
    made->length = clip->Frames();
    made->recorded = std::move(clip);
    return made;
}

std::shared_ptr<MusicClip> MusicClip::Generated(MusicTrack track) {
    auto made = std::make_shared<MusicClip>();
    made->name = "bgm_" + std::string(MusicTrackName(track));
    made->generated = std::make_shared<MusicStream>(track);
    made->length = made->generated->Length();
    return made;
}

std::shared_ptr<AudioStream> MusicClip::Open() const {
    // The same object each time, its position included; a recording gets a new stream per call.
    if (generated) return generated;
    return std::make_shared<ClipStream>(recorded, true);
}
