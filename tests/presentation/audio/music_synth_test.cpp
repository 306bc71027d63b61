#include "presentation/audio/music_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr std::array<MusicTrack, 4> Tracks{MusicTrack::Harbor, MusicTrack::Day, MusicTrack::Night, MusicTrack::Endless};

std::vector<float> RenderLoop(MusicSynth& synth, int block) {
    std::vector<float> out(static_cast<std::size_t>(synth.LoopSamples()));
    for (int p = 0; p < synth.LoopSamples(); p += block) {
        const int n = std::min(block, synth.LoopSamples() - p);
        synth.Render(std::span<float>(out.data() + p, static_cast<std::size_t>(n)), p);
    }
    return out;
}

std::map<MusicInstrument, int> CountByInstrument(const MusicSynth& synth) {
    std::map<MusicInstrument, int> counts;
    for (const MusicNote& note : synth.Notes()) ++counts[note.instrument];
    return counts;
}

TEST(MusicSynthTest, EveryLoopIsSixtyFourBeats) {
    struct Tempo {
        MusicTrack track;
        int beatSamples;
    };
    const std::array<Tempo, 4> tempos{{{MusicTrack::Harbor, 22857},
                                       {MusicTrack::Day, 19200},
                                       {MusicTrack::Night, 17143},
                                       {MusicTrack::Endless, 15484}}};
    for (const Tempo& tempo : tempos) {
        const MusicSynth synth(tempo.track);
        EXPECT_EQ(synth.BeatSamples(), tempo.beatSamples);
        EXPECT_EQ(synth.LoopSamples(), 64 * tempo.beatSamples);
        EXPECT_TRUE(std::is_sorted(synth.Notes().begin(), synth.Notes().end(),
                                   [](const MusicNote& a, const MusicNote& b) { return a.start < b.start; }));
        for (const MusicNote& note : synth.Notes()) {
            EXPECT_GE(note.start, 0);
            EXPECT_LT(note.start, synth.LoopSamples());
            EXPECT_GE(note.length, 1);
        }
    }
}

TEST(MusicSynthTest, EveryTrackPlaysCleanAndNeverFallsSilent) {
    for (MusicTrack track : Tracks) {
        SCOPED_TRACE(MusicTrackName(track));
        MusicSynth synth(track);
        const std::vector<float> loop = RenderLoop(synth, 512);
        EXPECT_TRUE(
            std::all_of(loop.begin(), loop.end(), [](float s) { return std::isfinite(s) && std::abs(s) < 0.9f; }));
        // Every beat carries sound: a quiet stretch would be a hole in the composition or the renderer.
        const int beat = synth.BeatSamples();
        for (int b = 0; b < 64; ++b) {
            double energy = 0.0;
            for (int i = b * beat; i < (b + 1) * beat; ++i) {
                const auto s = static_cast<double>(loop[static_cast<std::size_t>(i)]);
                energy += s * s;
            }
            EXPECT_GT(std::sqrt(energy / beat), 0.02) << "beat " << b;
        }
    }
}

TEST(MusicSynthTest, BlocksSeeksAndTheLoopsEndDoNotChangeTheSound) {
    for (MusicTrack track : Tracks) {
        SCOPED_TRACE(MusicTrackName(track));
        MusicSynth whole(track);
        MusicSynth pieces(track);
        const int loop = whole.LoopSamples();
        // One long block across the loop's end, against odd little blocks that wrap by themselves.
        constexpr int Span = 6000;
        constexpr std::size_t Both = std::size_t{2} * Span;
        std::vector<float> one(Both);
        whole.Render(one, loop - Span);
        std::vector<float> many(Both);
        for (int p = 0; p < 2 * Span; p += 333) {
            const int n = std::min(333, 2 * Span - p);
            pieces.Render(std::span<float>(many.data() + p, static_cast<std::size_t>(n)), loop - Span + p);
        }
        EXPECT_EQ(one, many);
        // Positions are taken modulo the loop, on either side.
        MusicSynth negative(track);
        std::vector<float> fromNegative(Both);
        negative.Render(fromNegative, -Span - loop);
        EXPECT_EQ(one, fromNegative);
    }
}

TEST(MusicSynthTest, TheSeamIsSmoothWhereNothingStrikesOnTheDownbeat) {
    // Pads and tails started near the end ring on into the next pass; were they cut there, the seam would
    // jump by 0.05 to 0.1, where the sound itself moves by less than 0.01 a sample. The day track is left out: a hat,
    // pure noise, strikes on its first sample.
    for (MusicTrack track : {MusicTrack::Harbor, MusicTrack::Night, MusicTrack::Endless}) {
        SCOPED_TRACE(MusicTrackName(track));
        MusicSynth synth(track);
        std::vector<float> around(2);
        synth.Render(around, synth.LoopSamples() - 1);
        EXPECT_LT(std::abs(around[1] - around[0]), 0.02f);
    }
}

TEST(MusicSynthTest, TheSameTrackComesOutTheSameEveryTime) {
    for (MusicTrack track : Tracks) {
        MusicSynth a(track);
        MusicSynth b(track);
        ASSERT_EQ(a.Notes().size(), b.Notes().size());
        for (std::size_t i = 0; i < a.Notes().size(); ++i) {
            EXPECT_EQ(a.Notes()[i].start, b.Notes()[i].start);
            EXPECT_EQ(a.Notes()[i].freq, b.Notes()[i].freq);
        }
        std::vector<float> x(40000);
        std::vector<float> y(40000);
        a.Render(x, 12345);
        b.Render(y, 12345);
        EXPECT_EQ(x, y);
        // The delay bus remembers what came before, so the same place rendered again differs.
        a.Render(y, 12345);
        EXPECT_NE(x, y);
    }
}

TEST(MusicSynthTest, TheLeadsVibratoStaysGentleHoweverLongTheNote) {
    // The frequency is the phase's slope: it must swing by 0.4 % at most, on a long note as on a short one.
    constexpr double Hz = 660.0;
    constexpr double Step = 1e-5;
    double lowest = Hz;
    double highest = Hz;
    for (double t = 0.0; t < 3.0; t += 0.001) {
        const double slope = (MusicSynth::LeadCycles(Hz, t + Step) - MusicSynth::LeadCycles(Hz, t)) / Step;
        lowest = std::min(lowest, slope);
        highest = std::max(highest, slope);
    }
    EXPECT_GT(lowest, Hz * 0.9959);
    EXPECT_LT(highest, Hz * 1.0041);
    EXPECT_GT(highest, Hz * 1.003);  // the vibrato is there
    EXPECT_DOUBLE_EQ(MusicSynth::LeadCycles(Hz, 0.0), 0.0);
}

TEST(MusicSynthTest, NightTracksFollowTheirScore) {
    // Per bar: three pad notes, sixteen plucks, eight bass notes, three kicks (four in the endless run),
    // two snares and eight hats; taiko on odd bars and twice more every fourth; two melody notes a bar in the
    // second half.
    const auto night = CountByInstrument(MusicSynth(MusicTrack::Night));
    const auto endless = CountByInstrument(MusicSynth(MusicTrack::Endless));
    const std::map<MusicInstrument, int> expected{{MusicInstrument::Pad, 48},   {MusicInstrument::Pluck, 256},
                                                  {MusicInstrument::Bass, 128}, {MusicInstrument::Kick, 48},
                                                  {MusicInstrument::Snare, 32}, {MusicInstrument::Hat, 128},
                                                  {MusicInstrument::Taiko, 16}, {MusicInstrument::Lead, 16}};
    EXPECT_EQ(night, expected);
    auto endlessExpected = expected;
    endlessExpected[MusicInstrument::Kick] = 64;
    EXPECT_EQ(endless, endlessExpected);
}

TEST(MusicSynthTest, MelodiesKeepToTheScaleAndTheirBars) {
    const std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
    auto onScale = [&](float hz) {
        const int midi = static_cast<int>(std::lround(69.0 + 12.0 * std::log2(static_cast<double>(hz) / 440.0)));
        const int low = midi < 84 ? 72 : 84;
        return midi >= 72 && midi <= 93 &&
               std::find(pentatonic.begin(), pentatonic.end(), midi - low) != pentatonic.end();
    };
    for (MusicTrack track : {MusicTrack::Harbor, MusicTrack::Day}) {
        SCOPED_TRACE(MusicTrackName(track));
        const MusicSynth synth(track);
        const int bar = 4 * synth.BeatSamples();
        int leads = 0;
        for (const MusicNote& note : synth.Notes()) {
            if (note.instrument != MusicInstrument::Lead) continue;
            ++leads;
            const int i = note.start / bar;
            EXPECT_TRUE(onScale(note.freq)) << note.freq;
            if (track == MusicTrack::Harbor) {
                EXPECT_GE(i, 8);
                const float beats = static_cast<float>(note.length) / static_cast<float>(synth.BeatSamples());
                EXPECT_TRUE(std::abs(beats - 0.9f) < 0.001f || std::abs(beats - 1.8f) < 0.001f) << beats;
            } else {
                EXPECT_GE(i, 4);
                EXPECT_NE(i % 4, 3);
            }
        }
        EXPECT_GT(leads, 0);
    }
}

}  // namespace
