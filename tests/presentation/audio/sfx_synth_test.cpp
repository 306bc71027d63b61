#include "presentation/audio/sfx_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace {

constexpr float PeakLevel = 0.75f;

// The whole set is rendered once for all the tests that only read it.
const std::vector<std::vector<AudioClip>>& AllEffects() {
    static const std::vector<std::vector<AudioClip>> all = SfxSynth::SynthesizeAll();
    return all;
}

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// The level of one frequency in the first channel, by the Goertzel recurrence.
double LevelAt(const AudioClip& clip, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / clip.sampleRate;
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::size_t i = 0; i < clip.samples.size(); i += static_cast<std::size_t>(clip.channels)) {
        const double s = static_cast<double>(clip.samples[i]) + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2);
}

// Lengths in whole milliseconds, so the expected sample counts are exact integers.
struct Recipe {
    SfxId id;
    int milliseconds;
    bool wet;
};

const std::array<Recipe, SfxCount> Recipes{{
    {SfxId::Shoot, 200, true},         {SfxId::Hit, 140, true},
    {SfxId::EnemyDie, 360, true},      {SfxId::Collect, 340, false},
    {SfxId::Build, 260, false},        {SfxId::Bell, 1800, false},
    {SfxId::Flash, 800, false},        {SfxId::CorvaneHit, 400, false},
    {SfxId::WaveStart, 2000, false},   {SfxId::Burn, 160, false},
    {SfxId::Crit, 320, true},          {SfxId::BowShot, 200, true},
    {SfxId::HarpoonShot, 450, true},   {SfxId::CatapultThrow, 550, false},
    {SfxId::BoulderImpact, 900, true}, {SfxId::FlareShot, 600, false},
    {SfxId::Gust, 700, false},         {SfxId::HeavyHit, 300, true},
    {SfxId::ArmorClink, 200, true},    {SfxId::Explosion, 700, true},
    {SfxId::UiClick, 50, false},       {SfxId::Coin, 350, false},
    {SfxId::Pickup, 180, false},
}};

TEST(SfxSynthTest, EveryVariantIsCleanFullAndOfItsLength) {
    const auto& all = AllEffects();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(SfxCount));
    int clips = 0;
    for (const Recipe& recipe : Recipes) {
        const SfxInfo info = SfxInfoOf(recipe.id);
        const auto& variants = all[static_cast<std::size_t>(recipe.id)];
        ASSERT_EQ(static_cast<int>(variants.size()), info.variants) << info.name;
        const int milliseconds = recipe.milliseconds + (recipe.wet ? 320 : 0);
        const int frames = (milliseconds * 441 + 9) / 10;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            const AudioClip& clip = variants[i];
            SCOPED_TRACE(clip.name);
            ++clips;
            EXPECT_EQ(clip.name, std::string(info.name) + std::to_string(i));
            EXPECT_EQ(clip.sampleRate, 44100);
            EXPECT_EQ(clip.channels, recipe.wet ? 2 : 1);
            EXPECT_EQ(clip.Frames(), frames);
            EXPECT_TRUE(
                std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); }));
            EXPECT_NEAR(Peak(clip), PeakLevel, 1e-6f);
            double energy = 0.0;
            for (float s : clip.samples) energy += static_cast<double>(s) * static_cast<double>(s);
            EXPECT_GT(std::sqrt(energy / static_cast<double>(clip.samples.size())), 0.01);
            // No clip may start or stop with a click: the fades take both ends to (nearly) nothing.
            for (int c = 0; c < clip.channels; ++c) {
                EXPECT_EQ(clip.samples[static_cast<std::size_t>(c)], 0.0f);
                EXPECT_LT(std::abs(clip.samples[clip.samples.size() - 1 - static_cast<std::size_t>(c)]), 0.003f);
            }
        }
    }
    EXPECT_EQ(clips, 83);
}

TEST(SfxSynthTest, RendersTheSameOnEveryThreadAndEveryTime) {
    // The threads must share nothing: each effect rendered alone is bit for bit the pooled one.
    const auto& all = AllEffects();
    for (int id = 0; id < SfxCount; ++id) {
        const auto alone = SfxSynth::Synth(static_cast<SfxId>(id));
        const auto& pooled = all[static_cast<std::size_t>(id)];
        ASSERT_EQ(alone.size(), pooled.size());
        for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(alone[i].samples, pooled[i].samples) << alone[i].name;
    }
}

TEST(SfxSynthTest, RendersAChosenFewInTheOrderAsked) {
    // Effects with a recorded clip are left out of the synthesis; the rest keep their caller's order.
    const std::array<SfxId, 2> some{SfxId::Pickup, SfxId::Shoot};
    const auto few = SfxSynth::SynthMany(some);
    ASSERT_EQ(few.size(), 2u);
    EXPECT_EQ(few[0].size(), 3u);
    EXPECT_EQ(few[0][0].name, "pickup0");
    EXPECT_EQ(few[1].size(), 5u);
    EXPECT_EQ(few[1][4].samples, AllEffects()[0][4].samples);
    EXPECT_TRUE(SfxSynth::SynthMany({}).empty());
}

TEST(SfxSynthTest, VariantsDifferAndCentreOnTheTruePitch) {
    for (const auto& variants : AllEffects()) {
        // The click of the interface has neither pitch nor noise in it: its variants are one sound.
        if (variants[0].name == "ui_click0") continue;
        std::set<std::vector<float>> distinct;
        for (const AudioClip& clip : variants) distinct.insert(clip.samples);
        EXPECT_EQ(distinct.size(), variants.size()) << variants[0].name;
    }
    const std::array<float, 5> five{0.93f, 0.965f, 1.0f, 1.035f, 1.07f};
    const std::array<float, 3> three{0.95f, 1.0f, 1.05f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(SfxSynth::PitchOf(i, 5), five[static_cast<std::size_t>(i)], 1e-6f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(SfxSynth::PitchOf(i, 3), three[static_cast<std::size_t>(i)], 1e-6f);
    EXPECT_EQ(SfxSynth::PitchOf(2, 5), 1.0f);
    EXPECT_EQ(SfxSynth::PitchOf(1, 3), 1.0f);
}

TEST(SfxSynthTest, TonalEffectsSoundAtTheirVariantsPitch) {
    struct Tone {
        SfxId id;
        float hz;
        bool followsVariant;
    };
    // A semitone away from the tone must be clearly quieter than the tone itself.
    const std::array<Tone, 4> tones{{
        {SfxId::Bell, 392.0f, true},
        {SfxId::Coin, 1567.0f, true},
        {SfxId::Collect, 523.0f, true},
        {SfxId::UiClick, 1400.0f, false},
    }};
    for (const Tone& tone : tones) {
        const auto& variants = AllEffects()[static_cast<std::size_t>(tone.id)];
        for (std::size_t i = 0; i < variants.size(); ++i) {
            const float k = tone.followsVariant ? SfxSynth::PitchOf(static_cast<int>(i), 3) : 1.0f;
            const auto hz = static_cast<double>(tone.hz * k);
            const double at = LevelAt(variants[i], hz);
            EXPECT_GT(at, 3.0 * LevelAt(variants[i], hz * 1.0595)) << variants[i].name;
            EXPECT_GT(at, 3.0 * LevelAt(variants[i], hz / 1.0595)) << variants[i].name;
        }
    }
}

TEST(SfxSynthTest, MakeNormalisesDryAndAddsAStereoTailWhenWet) {
    const auto tone = [](float t) { return 0.1f * std::sin(2.0f * 3.14159265f * 440.0f * t); };
    const AudioClip dry = SfxSynth::Make("dry", 0.1f, tone);
    EXPECT_EQ(dry.channels, 1);
    EXPECT_EQ(dry.Frames(), 4410);
    EXPECT_NEAR(Peak(dry), PeakLevel, 1e-6f);

    const AudioClip wet = SfxSynth::Make("wet", 0.1f, tone, 0.5f);
    ASSERT_EQ(wet.channels, 2);
    EXPECT_EQ(wet.Frames(), 18522);
    EXPECT_NEAR(Peak(wet), PeakLevel, 1e-6f);
    // The two channels come from reverbs of different lengths, so they differ; the tail past the recipe
    // carries the reverb alone.
    bool channelsDiffer = false;
    float tail = 0.0f;
    for (int j = 0; j < wet.Frames(); ++j) {
        const float l = wet.samples[2 * static_cast<std::size_t>(j)];
        const float r = wet.samples[2 * static_cast<std::size_t>(j) + 1];
        channelsDiffer = channelsDiffer || l != r;
        if (j > 4410 + 100 && j < 4410 + 2000) tail = std::max(tail, std::abs(l));
    }
    EXPECT_TRUE(channelsDiffer);
    EXPECT_GT(tail, 0.01f);
}

TEST(SfxSynthTest, ReverbWaitsForItsPreDelayAndShortestComb) {
    // An impulse first comes out after the 10 ms pre-delay and the shortest comb, 441 + 691 samples,
    // later by the spread.
    std::vector<float> impulse(1, 1.0f);
    for (int spread : {0, 23}) {
        std::vector<float> out(4000, 0.0f);
        SfxSynth::Reverb(impulse, out, spread);
        const auto first = std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; });
        ASSERT_NE(first, out.end());
        EXPECT_EQ(first - out.begin(), 441 + 691 + spread);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
    }
}

TEST(SfxSynthTest, AnUnknownEffectIsAShortSilence) {
    const auto clips = SfxSynth::Synth(static_cast<SfxId>(99));
    ASSERT_EQ(clips.size(), 3u);
    for (const AudioClip& clip : clips) {
        EXPECT_EQ(clip.Frames(), 2205);
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return s == 0.0f; }));
    }
}

}  // namespace
