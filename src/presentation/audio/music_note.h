#pragma once

/// The instruments of the music synthesiser. Pad, Pluck and Lead go through the delay; the rest are dry.
enum class MusicInstrument { Pad = 0, Pluck = 1, Bass = 2, Lead = 3, Kick = 4, Snare = 5, Hat = 6, Taiko = 7 };

/// One note of a composed loop, in samples of the loop at 32000 Hz. Drums ignore the frequency.
struct MusicNote {
    int start = 0;
    int length = 1;  // At least one sample; the instrument's tail sounds on after it.
    MusicInstrument instrument = MusicInstrument::Pad;
    float freq = 0;
    float vel = 0;
};
