#pragma once

#include <string_view>

/// The background tracks. The values are fixed; None means silence.
enum class MusicTrack { None = 0, Harbor = 1, Day = 2, Night = 3, Endless = 4 };

/// The track's name as written ("Harbor", "Day", "Night", "Endless"; "None" for None and for any other
/// value). Generated clips are named "bgm_" + this, recorded ones are looked up by its lower case.
std::string_view MusicTrackName(MusicTrack track);
