#include "presentation/audio/music.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int FrameSamples = 735;  // One frame at 60 per second, at the mixer's 44100 Hz.
constexpr float FrameSeconds = static_cast<float>(FrameSamples) / static_cast<float>(Audio::SampleRate);
constexpr int FramesPerSecond = 60;
constexpr float Level = 0.5f;
// Whole periods of both test tones, so each tone's measure ignores the other.
constexpr int Window = 700;
constexpr int HarborPeriod = 100;
constexpr int NightPeriod = 70;
// The day's stand-in rises steadily through its loop, so its level tells where in the loop it is.
constexpr int DayFrames = 10 * Audio::SampleRate;
// The day's slow rise leaks this little into a tone's measure; a track still sounding gives far more.
constexpr float Silent = 1e-3f;

// A cosine, so a track cut off on a whole number of half periods would stop at its peak.
std::shared_ptr<AudioClip> Tone(int period) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->samples.resize(Audio::SampleRate);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = Level * std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(i % period) /
                                            static_cast<float>(period));
    return clip;
}

std::shared_ptr<AudioClip> Ramp() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->samples.resize(DayFrames);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = Level * static_cast<float>(i) / static_cast<float>(DayFrames);
    return clip;
}

// The amplitude of a tone of that period in the first Window samples.
float ToneLevel(const std::vector<float>& out, int period) {
    double s = 0, c = 0;
    for (int i = 0; i < Window; ++i) {
        const double angle = 2 * std::numbers::pi * (i % period) / period;
        s += static_cast<double>(out[static_cast<std::size_t>(i)]) * std::sin(angle);
        c += static_cast<double>(out[static_cast<std::size_t>(i)]) * std::cos(angle);
    }
    return static_cast<float>(2 * std::sqrt(s * s + c * c) / Window);
}

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::LoadFrom(temp / "preferences.json");
        World::Clear();
        Time::Reset();
        Music::ForgetClips();
        Music::SetEnabled(true);
        Audio::Out().RenderFrames(4096);
    }
    void TearDown() override {
        for (const std::string& path : recorded) Resources::Remove(path);
        World::Clear();
        Music::ForgetClips();
        Audio::Out().RenderFrames(4096);
        Time::Reset();
    }

    void RecordTracks() {
        Record("Audio/Music/bgm_harbor", Tone(HarborPeriod));
        Record("Audio/Music/bgm_night", Tone(NightPeriod));
        Record("Audio/Music/bgm_day", Ramp());
    }
    void Record(std::string path, std::shared_ptr<AudioClip> clip) {
        Resources::Add<AudioClip>(path, std::move(clip));
        recorded.push_back(std::move(path));
    }

    // One frame of the game, then the mixer's left channel for it.
    static std::vector<float> Frame() {
        Time::Advance(FrameSeconds);
        World::RunStarts();
        World::RunUpdates();
        const std::vector<float> stereo = Audio::Out().RenderFrames(FrameSamples);
        std::vector<float> left(FrameSamples);
        for (int i = 0; i < FrameSamples; ++i)
            left[static_cast<std::size_t>(i)] = stereo[static_cast<std::size_t>(i) * 2];
        return left;
    }
    static std::vector<float> Frames(int count) {
        std::vector<float> last;
        for (int i = 0; i < count; ++i) last = Frame();
        return last;
    }
    static float Full() { return Level * Music::Instance().volume; }
    // Where the day's stand-in is in its loop, read from its level at full volume.
    static double DayPosition(const std::vector<float>& out) {
        return static_cast<double>(out[0]) / static_cast<double>(Full()) * DayFrames;
    }

    TempFolder temp;
    std::vector<std::string> recorded;
};

TEST_F(MusicTest, ASwitchCrossFadesInAStraightLineOverTwoSeconds) {
    RecordTracks();
    Music::Play(MusicTrack::Harbor);
    Frames(3 * FramesPerSecond);
    Music::Play(MusicTrack::Night);
    EXPECT_EQ(Music::Current(), MusicTrack::Night);
    for (int frame = 1; frame <= 2 * FramesPerSecond + 2; ++frame) {
        const std::vector<float> out = Frame();
        // Within a frame the volume glides from the last frame's value to this one's.
        const float fade = std::min(1.0f, (static_cast<float>(frame) - 0.5f) / (2.0f * FramesPerSecond));
        EXPECT_NEAR(ToneLevel(out, HarborPeriod), Full() * (1 - fade), 0.004f) << "frame " << frame;
        EXPECT_NEAR(ToneLevel(out, NightPeriod), Full() * fade, 0.004f) << "frame " << frame;
    }
    EXPECT_NEAR(ToneLevel(Frame(), HarborPeriod), 0, Silent);
}

TEST_F(MusicTest, TheSameTrackAgainChangesNothingAndNoneFadesToSilence) {
    RecordTracks();
    Music::Play(MusicTrack::Harbor);
    Frames(3 * FramesPerSecond);
    Music::Play(MusicTrack::Harbor);
    EXPECT_NEAR(ToneLevel(Frame(), HarborPeriod), Full(), 1e-4f);

    Music::Play(MusicTrack::None);
    EXPECT_NEAR(ToneLevel(Frames(FramesPerSecond), HarborPeriod), Full() / 2, 0.004f);
    // Silence asked for again does not cut the fade short.
    Music::Play(MusicTrack::None);
    EXPECT_NEAR(ToneLevel(Frames(FramesPerSecond / 2), HarborPeriod), Full() / 4, 0.004f);
    Frames(FramesPerSecond / 2 + 2);
    const std::vector<float> out = Frame();
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(MusicTest, ATrackThatReturnsResumesWhereItWasLeft) {
    RecordTracks();
    Music::Play(MusicTrack::Day);
    const int dayFrames = 3 * FramesPerSecond / 2;
    Frames(dayFrames);
    Music::Play(MusicTrack::Night);
    Frames(3 * FramesPerSecond);
    Music::Play(MusicTrack::Day);
    const int backFrames = 3 * FramesPerSecond;
    const std::vector<float> out = Frames(backFrames);
    // The last frame starts this far into the day: where it was left, plus what it has played since.
    const double expected = static_cast<double>(dayFrames + backFrames - 1) * FrameSamples;
    EXPECT_NEAR(DayPosition(out), expected, 2.0);
    EXPECT_NEAR(ToneLevel(out, NightPeriod), 0, Silent);
}

TEST_F(MusicTest, ASecondSwitchWithinTheFadeCutsTheOldestAndTurnsTheNewest) {
    RecordTracks();
    Music::Play(MusicTrack::Harbor);
    Frames(3 * FramesPerSecond);
    Music::Play(MusicTrack::Night);
    const float before = Frames(FramesPerSecond / 2).back();
    Music::Play(MusicTrack::Day);
    // The harbor, three quarters up and at its peak, glides out in a few milliseconds instead of clicking.
    const std::vector<float> cut = Frame();
    float jump = std::abs(cut[0] - before);
    for (std::size_t i = 1; i < cut.size(); ++i) jump = std::max(jump, std::abs(cut[i] - cut[i - 1]));
    EXPECT_LT(jump, Full() / 4);
    // It is gone by the next frame; the night, a quarter of the way in, is heard in full and fades out.
    const std::vector<float> out = Frame();
    EXPECT_NEAR(ToneLevel(out, HarborPeriod), 0, Silent);
    EXPECT_NEAR(ToneLevel(out, NightPeriod), Full() * (1 - 1.5f / (2 * FramesPerSecond)), 0.004f);
    EXPECT_NEAR(ToneLevel(Frames(FramesPerSecond - 2), NightPeriod), Full() / 2, 0.004f);
    const std::vector<float> after = Frames(FramesPerSecond + 2);
    EXPECT_NEAR(ToneLevel(after, NightPeriod), 0, Silent);
    // And the day has come in from its own start, to full volume.
    EXPECT_NEAR(DayPosition(after), static_cast<double>(2 * FramesPerSecond + 1) * FrameSamples, 2.0);
}

TEST_F(MusicTest, OffIsSilentWithoutStoppingAndOnComesBackAtOnce) {
    RecordTracks();
    Music::Play(MusicTrack::Day);
    Frames(3 * FramesPerSecond);
    Music::SetEnabled(false);
    Frame();
    std::vector<float> out = Frames(FramesPerSecond);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    Music::SetEnabled(true);
    Frame();
    out = Frame();
    EXPECT_NEAR(DayPosition(out), static_cast<double>(4 * FramesPerSecond + 2) * FrameSamples, 2.0);

    Preferences::LoadFrom(temp / "preferences.json");
    EXPECT_EQ(Preferences::GetInt(Music::Pref, -1), 1);
    Music::SetEnabled(false);
    Preferences::LoadFrom(temp / "preferences.json");
    EXPECT_EQ(Preferences::GetInt(Music::Pref, -1), 0);
    Music::SetEnabled(true);
}

TEST_F(MusicTest, TheMusicGoesOnThroughASceneSwitch) {
    RecordTracks();
    World::RegisterScene("Next", [] {});
    Music::Play(MusicTrack::Harbor);
    Frames(3 * FramesPerSecond);
    World::LoadScene("Next");
    World::EndFrame();
    ASSERT_NE(World::Find("Music"), nullptr);
    EXPECT_NEAR(ToneLevel(Frame(), HarborPeriod), Full(), 1e-4f);
}

TEST_F(MusicTest, WithoutRecordingsEveryTrackIsSynthesisedAndTheEndlessNightHasItsOwn) {
    // The day's and night's music as the mixer plays them, three seconds into each.
    const auto listen = [](MusicTrack track) {
        Music::Play(track);
        Frames(3 * FramesPerSecond);
        return Frame();
    };
    const std::vector<float> night = listen(MusicTrack::Night);
    const std::vector<float> endless = listen(MusicTrack::Endless);
    const std::vector<float> harbor = listen(MusicTrack::Harbor);
    for (const std::vector<float>* out : {&night, &endless, &harbor}) {
        float peak = 0;
        for (float s : *out) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.01f);
    }
    EXPECT_NE(night, endless);

    // With only the night recorded, the endless night borrows it.
    World::Clear();
    Music::ForgetClips();
    Record("Audio/Music/bgm_night", Tone(NightPeriod));
    Music::Play(MusicTrack::Endless);
    EXPECT_NEAR(ToneLevel(Frames(3 * FramesPerSecond), NightPeriod), Full(), 1e-4f);
}

}  // namespace
