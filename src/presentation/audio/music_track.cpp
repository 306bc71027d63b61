/*
 * Turns a track value into its fixed name; None and values outside the enum share the final
 * return.
 */
#include "presentation/audio/music_track.h"

std::string_view MusicTrackName(MusicTrack track) {
    switch (track) {
    case MusicTrack::Harbor: return "Harbor";
    case MusicTrack::Day: return "Day";
    case MusicTrack::Night: return "Night";
    case MusicTrack::Endless: return "Endless";
    case MusicTrack::None: break;
    }
    return "None";
}
