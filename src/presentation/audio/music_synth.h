#pragma once

#include "presentation/audio/music_note.h"
#include "presentation/audio/music_track.h"

#include <array>
#include <span>
#include <vector>

/// Composes one background track as a 64-beat loop of notes and plays it sample by sample, on demand, at
/// 32000 Hz mono. The constructor composes (main thread); Render then runs on the audio thread only: it
/// touches nothing but this synthesiser's own scratch and delay line, never allocates and never waits.
/// One synthesiser serves one clip: Render must not be called from two threads at once.
class MusicSynth {
public:
    static constexpr int SampleRate = 32000;

    /// Harbor, Day and Night compose their own music; any other value (Endless) the faster endless night.
    explicit MusicSynth(MusicTrack track);

    /// Fills data with the loop from position on (taken modulo the loop, negative positions included),
    /// wrapping round the loop's end. The delay line carries on from whatever was rendered last, across
    /// blocks, seeks and wraps.
    void Render(std::span<float> data, int position);

    /// The loop's length in samples, exactly 64 beats; the clip is made this long.
    int LoopSamples() const { return loopSamples; }
    int BeatSamples() const { return beatSamples; }
    /// The loop's notes, by start.
    const std::vector<MusicNote>& Notes() const { return notes; }
    /// How long an instrument sounds on after its note's length, in samples.
    static int Tail(MusicInstrument instrument);
    /// The lead's phase in cycles, t seconds into a note of hz: a gentle vibrato of 0.4 % at about 5 Hz.
    static double LeadCycles(double hz, double t);

private:
    // Blocks are rendered in runs of at most this many samples, so the scratch buffers are made once, at
    // construction, and the audio thread never allocates whatever block size the device asks for.
    static constexpr int RunSamples = 1024;

    struct Chord {
        int root;                      // MIDI note
        std::array<int, 3> intervals;  // semitones above the root
    };

    void BuildHarbor();
    void BuildDay();
    void BuildNight(int bpm, int key, bool endlessAccent);
    void SetTempo(int bpm);
    int Beat(float beats) const;
    void Add(MusicInstrument instrument, float beat, float lengthBeats, int midi, float vel);
    void AddChord(float beat, float lengthBeats, int root, const std::array<int, 3>& intervals, float vel);

    void RenderRun(float* out, int count, int from);
    void AddVoice(const MusicNote& note, int firstOffset, int count, int firstSample, float* sum) const;

    std::vector<MusicNote> notes;
    int loopSamples = 1;
    int beatSamples = 1;
    std::vector<float> delay;
    int delayPos = 0;
    std::vector<int> active;
    std::vector<float> wetScratch;
    std::vector<float> dryScratch;
};
