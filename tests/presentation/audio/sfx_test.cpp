#include "presentation/audio/sfx.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "presentation/audio/sfx_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int FrameSamples = 735;  // One frame at 60 per second, at the mixer's 44100 Hz.
constexpr float FrameSeconds = static_cast<float>(FrameSamples) / static_cast<float>(Audio::SampleRate);
constexpr float Level = 0.8f;
constexpr int PulseFrames = 1000;

// A recorded stand-in whose loudness and length can be read straight off the mixer's output.
std::shared_ptr<AudioClip> Pulse(int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "pulse";
    clip->samples.assign(static_cast<std::size_t>(frames), Level);
    return clip;
}

class SfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::LoadFrom(prefs);
        World::Clear();
        Time::Reset();
        Random::InitState(11);
        Audio::Out().StopVoices();
        Listen(4096);
    }
    void TearDown() override {
        for (const std::string& path : recorded) Resources::Remove(path);
        World::Clear();
        Audio::Out().StopVoices();
        Listen(4096);
        Time::Reset();
    }

    void Record(SfxId id, int frames = PulseFrames) {
        recorded.push_back("Audio/Sfx/" + std::string(Sfx::NameOf(id)));
        Resources::Add<AudioClip>(recorded.back(), Pulse(frames));
    }
    static Sfx& MakePlayer() { return World::CreateObject("Sfx").AddComponent<Sfx>(); }
    // The left channel of what the mixer puts out next.
    static std::vector<float> Listen(int frames) {
        const std::vector<float> stereo = Audio::Out().RenderFrames(frames);
        std::vector<float> left(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) left[static_cast<std::size_t>(i)] = stereo[static_cast<std::size_t>(i) * 2];
        return left;
    }
    // One frame's step is capped, so a long wait is many frames.
    static void Wait(float seconds) {
        for (; seconds > Time::MaxDelta; seconds -= Time::MaxDelta) Time::Advance(Time::MaxDelta);
        Time::Advance(seconds);
    }

    TempFolder temp;
    std::filesystem::path prefs = temp / "preferences.json";
    std::vector<std::string> recorded;
};

TEST_F(SfxTest, EachEffectSoundsNoMoreOftenThanItsGap) {
    // Shorter than a frame, so each frame's output begins in silence unless that frame played.
    Record(SfxId::UiClick, FrameSamples / 2);
    Record(SfxId::WaveStart, FrameSamples / 2);
    MakePlayer();
    struct Case {
        SfxId id;
        int heard;
    };
    // A second of frames with a play in every one: the click every second frame, the horn twice.
    for (const Case c : {Case{SfxId::UiClick, 30}, Case{SfxId::WaveStart, 2}}) {
        int heard = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Sfx::Play(c.id, 0.5f, 0);
            if (Listen(FrameSamples)[0] != 0.0f) ++heard;
            Wait(FrameSeconds);
        }
        EXPECT_EQ(heard, c.heard) << Sfx::NameOf(c.id);
        Wait(1);
        Listen(PulseFrames);
    }
}

TEST_F(SfxTest, ABurstOfOneEffectIsSoftenedByItsDensity) {
    Record(SfxId::Hit);
    const Sfx& player = MakePlayer();
    struct Case {
        float after;
        float density;
    };
    // The density halves every 0.3 s and each play adds one: 1, then 1.5, then 1.75; then, long after, 1.
    for (const Case c : {Case{0, 1}, Case{0.3f, 1.5f}, Case{0.3f, 1.75f}, Case{10, 1}}) {
        Wait(c.after);
        Sfx::Play(SfxId::Hit, 0.6f, 0);
        const std::vector<float> out = Listen(2 * PulseFrames);
        EXPECT_NEAR(out[0], Level * player.masterVolume * 0.6f / std::sqrt(c.density), 1e-5f) << c.density;
        // At pitch 1 the recorded clip comes out whole and unstretched: it is the effect's only variant.
        EXPECT_EQ(std::count_if(out.begin(), out.end(), [](float s) { return s != 0.0f; }), PulseFrames);
    }
}

TEST_F(SfxTest, PitchStaysWithinHalfTheVarianceEitherWay) {
    Record(SfxId::Coin);
    MakePlayer();
    std::set<long> lengths;
    for (int i = 0; i < 60; ++i) {
        Sfx::Play(SfxId::Coin, 0.5f, 0.4f);
        const std::vector<float> out = Listen(2 * PulseFrames);
        lengths.insert(std::count_if(out.begin(), out.end(), [](float s) { return s != 0.0f; }));
        Wait(1);
    }
    // A pitch of 1.2 plays the clip in 1/1.2 of its frames, 0.8 in 1/0.8.
    EXPECT_GE(*lengths.begin(), static_cast<long>(PulseFrames / 1.2f));
    EXPECT_LE(*lengths.rbegin(), static_cast<long>(PulseFrames / 0.8f) + 1);
    EXPECT_LT(*lengths.begin(), PulseFrames * 9 / 10);
    EXPECT_GT(*lengths.rbegin(), PulseFrames * 11 / 10);
}

TEST_F(SfxTest, NeverTheSameVariantTwiceInARow) {
    Sfx& player = MakePlayer();
    const auto& variants = player.SynthesizeAll()[static_cast<std::size_t>(SfxId::Hit)];
    ASSERT_EQ(variants.size(), 5u);
    // Which variant sounded, told from the mixer's output by its likeness to each clip.
    const auto heard = [&variants](const std::vector<float>& out) {
        int best = -1;
        double bestLikeness = -2;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const AudioClip& clip = *variants[v];
            double dot = 0, a = 0, b = 0;
            for (int i = 0; i < clip.Frames() && i < static_cast<int>(out.size()); ++i) {
                const auto x = static_cast<double>(out[static_cast<std::size_t>(i)]);
                const auto y = static_cast<double>(clip.Sample(static_cast<std::size_t>(i * clip.channels)));
                dot += x * y;
                a += x * x;
                b += y * y;
            }
            const double likeness = dot / std::sqrt(a * b + 1e-30);
            if (likeness > bestLikeness) {
                bestLikeness = likeness;
                best = static_cast<int>(v);
            }
        }
        EXPECT_GT(bestLikeness, 0.999);
        return best;
    };
    std::vector<int> order;
    for (int i = 0; i < 40; ++i) {
        Sfx::Play(SfxId::Hit, 0.5f, 0);
        order.push_back(heard(Listen(Audio::SampleRate / 2)));
        Wait(0.5f);
    }
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 5u);
}

TEST_F(SfxTest, SwitchedOffNothingPlaysAndNothingChanges) {
    MakePlayer();
    Sfx::SetEnabled(false);
    Sfx::Play(SfxId::Bell, 0.5f, 0);
    EXPECT_EQ(Audio::Out().ActiveVoices(), 0);
    Listen(FrameSamples);
    EXPECT_EQ(Audio::Out().ActiveVoices(), 0);
    // On again at the same moment: the dropped play left no gap behind it.
    Sfx::SetEnabled(true);
    Sfx::Play(SfxId::Bell, 0.5f, 0);
    Listen(FrameSamples);
    EXPECT_EQ(Audio::Out().ActiveVoices(), 1);

    Preferences::LoadFrom(prefs);
    EXPECT_EQ(Preferences::GetInt(Sfx::VolumePref, -1), 1);
    Sfx::SetEnabled(false);
    Preferences::LoadFrom(prefs);
    EXPECT_EQ(Preferences::GetInt(Sfx::VolumePref, -1), 0);
    // A new scene's player takes the stored setting.
    World::Clear();
    Sfx::SetEnabled(true);
    Preferences::SetInt(Sfx::VolumePref, 0);
    MakePlayer();
    EXPECT_FALSE(Sfx::Enabled());
    Sfx::SetEnabled(true);
}

TEST_F(SfxTest, WithoutAPlayerEveryPlayIsDropped) {
    Sfx::Play(SfxId::Explosion, 0.9f, 0.2f);
    MakePlayer();
    World::Clear();
    Sfx::Play(SfxId::Explosion, 0.9f, 0.2f);
    const std::vector<float> out = Listen(FrameSamples);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(SfxTest, EffectsRenderedAheadAreTheVariantsOfTheirOwnEffect) {
    Sfx::SynthesiseAhead();
    const auto& clips = MakePlayer().SynthesizeAll();
    for (int i = 0; i < SfxCount; ++i) {
        const auto id = static_cast<SfxId>(i);
        const auto& variants = clips[static_cast<std::size_t>(i)];
        std::vector<AudioClip> alone = SfxSynth::Synth(id);
        ASSERT_EQ(variants.size(), alone.size()) << Sfx::NameOf(id);
        for (std::size_t v = 0; v < alone.size(); ++v) {
            alone[v].Compact();
            EXPECT_EQ(variants[v]->name, alone[v].name);
            EXPECT_TRUE(variants[v]->IsCompact()) << alone[v].name;
            EXPECT_TRUE(variants[v]->compact == alone[v].compact) << alone[v].name;
        }
    }
}

TEST_F(SfxTest, EffectsAreRenderedOnceAndARecordingTakesTheirPlace) {
    Sfx& first = MakePlayer();
    const auto clips = first.SynthesizeAll();
    int total = 0;
    for (int i = 0; i < SfxCount; ++i) {
        const auto& variants = clips[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(variants.size()), SfxInfoOf(static_cast<SfxId>(i)).variants);
        total += static_cast<int>(variants.size());
    }
    EXPECT_EQ(total, 16 * 3 + 7 * 5);

    // The next scene's player gets the very same clips, not a second rendering; a recording, once
    // registered, replaces the variants of its effect alone.
    World::Clear();
    Record(SfxId::Gust);
    const auto& next = MakePlayer().SynthesizeAll();
    EXPECT_EQ(next[static_cast<std::size_t>(SfxId::Shoot)], clips[static_cast<std::size_t>(SfxId::Shoot)]);
    ASSERT_EQ(next[static_cast<std::size_t>(SfxId::Gust)].size(), 1u);
    EXPECT_EQ(next[static_cast<std::size_t>(SfxId::Gust)][0]->name, "pulse");
}

}  // namespace
