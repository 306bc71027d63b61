// The composition of the four tracks: 16 bars of 4 beats each, chords, arpeggio, bass and drums in every
// bar and a melody in the second half. The numbers are the score itself, so they stay in place.
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "presentation/audio/music_synth.h"

#include <algorithm>
#include <cmath>

namespace {

// The loop holds whole progressions: Harbor's takes eight bars, the others' four. The builders
// also test bars by number, such as i < 8, so a new count must be matched there.
constexpr int Bars = 16;
constexpr int BeatsPerBar = 4;
constexpr int LoopBeats = Bars * BeatsPerBar;
constexpr std::array<int, 3> Major{0, 4, 7};
constexpr std::array<int, 3> Minor{0, 3, 7};
constexpr std::array<int, 5> Pentatonic{0, 2, 4, 7, 9};
constexpr int DelaySamples = 24000;  // 0.75 s
// Drums take no pitch; their notes carry this one, which nothing reads.
constexpr int Unpitched = 0;

// A fixed seed gives the same tune on each construction; another seed, or one draw more or less,
// changes it. The two nights draw nothing.
constexpr int HarborSeed = 21;
constexpr int HarborBpm = 84;
constexpr int DaySeed = 5;
constexpr int DayBpm = 100;
constexpr int NightBpm = 112;
constexpr int NightKey = 57;
constexpr int EndlessBpm = 124;
constexpr int EndlessKey = 62;

// Melody steps on the pentatonic scale over two octaves.
constexpr int MelodySteps = 10;
constexpr int MelodyLow = 72;
constexpr int MelodyHigh = 84;

// The step must be 0 to 9, which callers keep by clamping. Step 7 is past the five notes of the
// first octave, so it gives 84 + Pentatonic[2] = 88.
int MelodyPitch(int step) {
    const int octave = step < static_cast<int>(Pentatonic.size()) ? MelodyLow : MelodyHigh;
    return octave + Pentatonic[static_cast<std::size_t>(step) % Pentatonic.size()];
}

float Midi(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace

// The builder must run first, since it sets the tempo and fills the notes that the sort and the
// reserve then use. None shares the endless score, so even it gets a loop length, which Render
// divides by.
MusicSynth::MusicSynth(MusicTrack track) {
    switch (track) {
    case MusicTrack::Harbor: BuildHarbor(); break;
    case MusicTrack::Day: BuildDay(); break;
    case MusicTrack::Night: BuildNight(NightBpm, NightKey, false); break;
    case MusicTrack::None:
    case MusicTrack::Endless: BuildNight(EndlessBpm, EndlessKey, true); break;
    }
    // Rendering tests each note whatever the order, but sums voices in list order; a stable sort
    // keeps that order fixed for notes that start together.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const MusicNote& a, const MusicNote& b) { return a.start < b.start; });
    // The echo line starts silent. Its size is the echo's delay, and rendering never clears it, so
    // echoes carry over the loop's end.
    delay.assign(DelaySamples, 0.0f);
    delayPos = 0;
    // Every note could in principle sound at once; with room for all of them the audio thread never grows
    // the list.
    active.reserve(notes.size());
    wetScratch.assign(RunSamples, 0.0f);
    dryScratch.assign(RunSamples, 0.0f);
}

// Samples a note may sound beyond its length before the renderer drops it. A pad gets 32000, one
// second, by which time its release has fallen to e^-6, about 0.25%.
int MusicSynth::Tail(MusicInstrument instrument) {
    switch (instrument) {
    case MusicInstrument::Pad: return 32000;
    case MusicInstrument::Pluck:
    case MusicInstrument::Lead: return 16000;
    case MusicInstrument::Bass:
    case MusicInstrument::Kick:
    case MusicInstrument::Snare:
    case MusicInstrument::Hat:
    case MusicInstrument::Taiko: break;
    }
    return 8000;
}

// Must come before any Add, as Beat multiplies by beatSamples. Rounding the beat first makes the
// loop a whole number of beats: at 84 bpm a beat is 22857 samples and the loop 64 * 22857 =
// 1462848.
void MusicSynth::SetTempo(int bpm) {
    beatSamples = Numbers::RoundToEven(static_cast<float>(SampleRate) * 60.0f / static_cast<float>(bpm));
    loopSamples = Beat(static_cast<float>(LoopBeats));
}

// Positions are rounded from the loop's start, not added up, so errors do not build: a quarter
// beat at 112 bpm is 4285.75, taken as 4286.
int MusicSynth::Beat(float beats) const {
    return Numbers::RoundToEven(beats * static_cast<float>(beatSamples));
}

void MusicSynth::Add(MusicInstrument instrument, float beat, float lengthBeats, int midi, float vel) {
    notes.push_back({Beat(beat), std::max(1, Beat(lengthBeats)), instrument, Midi(midi), vel});
}

void MusicSynth::AddChord(float beat, float lengthBeats, int root, const std::array<int, 3>& intervals, float vel) {
    for (int interval : intervals) Add(MusicInstrument::Pad, beat, lengthBeats, root + interval, vel);
}

void MusicSynth::BuildHarbor() {
    SetTempo(HarborBpm);
    SeededRandom rng(HarborSeed);
    // D, Bm, G, A: each chord holds for two bars, and the progression plays twice.
    const std::array<Chord, 4> chords{{{62, Major}, {59, Minor}, {55, Major}, {57, Major}}};
    for (int i = 0; i < Bars; ++i) {
        const Chord& chord = chords[static_cast<std::size_t>((i / 2) % 4)];
        const int r = chord.root;
        const int i1 = chord.intervals[1];
        const int i2 = chord.intervals[2];
        const float bar = static_cast<float>(BeatsPerBar * i);
        // One pad spans the chord's two bars; striking it in odd bars too would double it.
        if (i % 2 == 0) AddChord(bar, 8.0f, r - 12, chord.intervals, 0.11f);
        const std::array<int, 8> arpeggio{0, i1, i2, 12, i2, i1 + 12, 12, i2};
        for (int j = 0; j < 8; ++j) {
            const float at = bar + 0.5f * static_cast<float>(j);
            // A pluck has no release stage, so its length only moves the point where it is cut
            // off.
            Add(MusicInstrument::Pluck, at, 1.5f, r + arpeggio[static_cast<std::size_t>(j)], j % 2 == 0 ? 0.55f : 0.4f);
        }
        Add(MusicInstrument::Bass, bar, 2.0f, r - 24, 0.7f);
        Add(MusicInstrument::Bass, bar + 2.0f, 2.0f, r - 17, 0.55f);
        for (int j = 0; j < 4; ++j)
            Add(MusicInstrument::Hat, bar + 0.5f + static_cast<float>(j), 0.2f, Unpitched, 0.35f);
        if (i < 8) continue;
        // The melody wanders the scale in steps of up to two; a long note may run past the bar's end.
        int d = rng.Next(0, 5);
        for (int s = 0; s < BeatsPerBar;) {
            // Draw order is part of the score: the number for the length comes before the step,
            // and swapping them changes the tune.
            const double u = rng.NextDouble();
            const int step = rng.Next(-2, 3);
            d = std::clamp(d + step, 0, MelodySteps - 1);
            const int e = u < 0.5 ? 1 : 2;
            // In bar 15 a two-beat note can start on beat 63 and last 1.8 beats; the renderer
            // sounds its end over the loop's start.
            Add(MusicInstrument::Lead, bar + static_cast<float>(s), 0.9f * static_cast<float>(e), MelodyPitch(d),
                0.42f);
            s += e;
        }
    }
}

void MusicSynth::BuildDay() {
    SetTempo(DayBpm);
    SeededRandom rng(DaySeed);
    // C, G, Am, F, one bar each.
    const std::array<Chord, 4> chords{{{60, Major}, {55, Major}, {57, Minor}, {53, Major}}};
    for (int i = 0; i < Bars; ++i) {
        const Chord& chord = chords[static_cast<std::size_t>(i % 4)];
        const int r = chord.root;
        const int i1 = chord.intervals[1];
        const int i2 = chord.intervals[2];
        const float bar = static_cast<float>(BeatsPerBar * i);
        AddChord(bar, 4.0f, r - 12, chord.intervals, 0.08f);
        const std::array<int, 8> arpeggio{0, i1, i2, i1, 12, i2, i1 + 12, i2};
        for (int j = 0; j < 8; ++j) {
            const float at = bar + 0.5f * static_cast<float>(j);
            Add(MusicInstrument::Pluck, at, 1.0f, r + 12 + arpeggio[static_cast<std::size_t>(j)],
                j % 2 == 0 ? 0.5f : 0.35f);
        }
        Add(MusicInstrument::Bass, bar, 1.5f, r - 24, 0.7f);
        Add(MusicInstrument::Bass, bar + 1.5f, 0.5f, r - 24, 0.45f);
        Add(MusicInstrument::Bass, bar + 2.0f, 2.0f, r - 17, 0.6f);
        Add(MusicInstrument::Kick, bar, 0.5f, Unpitched, 0.6f);
        Add(MusicInstrument::Kick, bar + 2.0f, 0.5f, Unpitched, 0.5f);
        for (int j = 0; j < 8; ++j)
            Add(MusicInstrument::Hat, bar + 0.5f * static_cast<float>(j), 0.15f, Unpitched, j % 2 == 0 ? 0.22f : 0.4f);
        // The tune starts in the second phrase and breathes in the last bar of every four.
        if (i < 4 || i % 4 == 3) continue;
        constexpr double RestChance = 0.25;
        int d = rng.Next(0, 5);
        for (int j = 0; j < BeatsPerBar; ++j) {
            const double u = rng.NextDouble();
            // A rest uses one draw and leaves d alone, so the next note steps from the last one
            // reached.
            if (u < RestChance) continue;
            const int step = rng.Next(-1, 2);
            d = std::clamp(d + step, 0, MelodySteps - 1);
            Add(MusicInstrument::Lead, bar + static_cast<float>(j), 0.9f, MelodyPitch(d), 0.36f);
        }
    }
}

// Both nights share this score and differ in tempo, key and one kick per bar. Key 62 gives Dm, Dm,
// B flat and A.
void MusicSynth::BuildNight(int bpm, int key, bool endlessAccent) {
    SetTempo(bpm);
    // Minor, minor, the major a third below, the major a fourth below: Am Am F E for the night.
    const std::array<Chord, 4> chords{{{key, Minor}, {key, Minor}, {key - 4, Major}, {key - 5, Major}}};
    for (int i = 0; i < Bars; ++i) {
        const Chord& chord = chords[static_cast<std::size_t>(i % 4)];
        const int r = chord.root;
        const int i2 = chord.intervals[2];
        const float bar = static_cast<float>(BeatsPerBar * i);
        AddChord(bar, 4.0f, r - 12, chord.intervals, 0.1f);
        // Roots, fifths and octaves only, so one pattern serves minor and major chords.
        const std::array<int, 4> arpeggio{0, i2, 12, i2};
        for (int j = 0; j < 16; ++j) {
            const float at = bar + 0.25f * static_cast<float>(j);
            Add(MusicInstrument::Pluck, at, 0.5f, r + arpeggio[static_cast<std::size_t>(j % 4)],
                j % 4 == 0 ? 0.45f : 0.28f);
        }
        for (int j = 0; j < 8; ++j)
            Add(MusicInstrument::Bass, bar + 0.5f * static_cast<float>(j), 0.45f, r - 24, j % 2 == 0 ? 0.7f : 0.45f);
        Add(MusicInstrument::Kick, bar, 0.5f, Unpitched, 0.8f);
        Add(MusicInstrument::Kick, bar + 1.5f, 0.5f, Unpitched, 0.55f);
        Add(MusicInstrument::Kick, bar + 2.0f, 0.5f, Unpitched, 0.7f);
        if (endlessAccent) Add(MusicInstrument::Kick, bar + 3.5f, 0.5f, Unpitched, 0.55f);
        Add(MusicInstrument::Snare, bar + 1.0f, 0.5f, Unpitched, 0.45f);
        Add(MusicInstrument::Snare, bar + 3.0f, 0.5f, Unpitched, 0.5f);
        if (i % 2 == 1) Add(MusicInstrument::Taiko, bar + 3.0f, 1.0f, Unpitched, 0.8f);
        // Every fourth bar is also an odd one, so it has three hits, at 3, 3.5 and 3.75, leading
        // into the next phrase.
        if (i % 4 == 3) {
            Add(MusicInstrument::Taiko, bar + 3.5f, 1.0f, Unpitched, 0.7f);
            Add(MusicInstrument::Taiko, bar + 3.75f, 1.0f, Unpitched, 0.75f);
        }
        // Hats fall on the quarter beats that bass, kick and snare leave free.
        for (int j = 0; j < 8; ++j)
            Add(MusicInstrument::Hat, bar + 0.25f + 0.5f * static_cast<float>(j), 0.1f, Unpitched, 0.18f);
        if (i < 8) continue;
        // The chord tone turns every three bars while the chords turn every four: bar 8 plays the
        // fifth then the root, bar 9 the root then the third.
        Add(MusicInstrument::Lead, bar, 1.9f, r + 12 + chord.intervals[static_cast<std::size_t>(i % 3)], 0.32f);
        Add(MusicInstrument::Lead, bar + 2.0f, 1.9f, r + 12 + chord.intervals[static_cast<std::size_t>((i + 1) % 3)],
            0.3f);
    }
}
