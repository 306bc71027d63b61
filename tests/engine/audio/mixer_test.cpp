/*
 * Plays small synthetic clips through a Mixer without an audio device and checks the samples it
 * returns. A clip starts as a voice through Play, or as a stream through AddStream and
 * SetStreamPlaying; RenderFrames then returns interleaved stereo. Playback moves on only when a
 * test renders, so positions, fades and endings can be predicted to the frame. The global
 * allocation operators are replaced for the whole test program, so that one test can count what
 * Render allocates.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

namespace {

// Counts allocations made while a test says it is watching, to show that mixing allocates nothing.
bool watchingAllocations = false;
// Runs on from one watch to the next: the mixing test expects 0 after rendering and 1 after its
// control allocation.
int allocationsSeen = 0;

}  // namespace

// The replacements pair malloc with free on purpose; the compiler cannot see that they are a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Array new reaches this too, since its default form calls this one. A request for zero bytes
    // becomes one, because malloc(0) may return null while new must return a valid pointer or
    // throw.
    if (watchingAllocations) ++allocationsSeen;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The library's own no-throw form would come from another allocator (a sanitizer's, say) and then be
// freed here; replaced too, every form that reaches the deletes below comes from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (watchingAllocations) ++allocationsSeen;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form needs replacing as well, so that deletes which pass a size also end in free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

constexpr int Rate = 44100;

std::shared_ptr<AudioClip> Sine(float hertz, int rate, int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    // One sample per frame, starting at phase zero, so the expected output at any frame is a plain
    // sine of the time.
    for (int i = 0; i < frames; ++i)
        clip->samples.push_back(
            std::sin(2 * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / static_cast<float>(rate)));
    return clip;
}

std::shared_ptr<AudioClip> Constant(std::vector<float> frame, int frames, int rate = Rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    // The length of the frame vector sets the channel count, which lets a test build a
    // three-channel clip for the mixer to refuse; zero frames give an empty one.
    clip->channels = static_cast<int>(frame.size());
    for (int i = 0; i < frames; ++i) clip->samples.insert(clip->samples.end(), frame.begin(), frame.end());
    return clip;
}

/// Frequency of the left channel from its rising zero crossings.
float Frequency(const std::vector<float>& stereo, int rate) {
    // Counts steps from below zero to zero or above, then divides by the time: 882 of them in
    // 88200 frames at 44100 Hz make 441 Hz. The sine's own start at zero is not counted, so the
    // result can fall slightly short.
    int rising = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0 && stereo[i] >= 0) ++rising;
    return static_cast<float>(rising) * static_cast<float>(rate) / static_cast<float>(stereo.size() / 2);
}

float Left(const std::vector<float>& stereo, int frame) {
    return stereo[static_cast<std::size_t>(frame) * 2];
}
float Right(const std::vector<float>& stereo, int frame) {
    return stereo[static_cast<std::size_t>(frame) * 2 + 1];
}

TEST(MixerTest, PitchAndTheClipsRateSetTheFrequencyAndTheLength) {
    struct Case {
        int clipRate;
        float pitch;
        float hertz;
        int heardFrames;
    };
    // A two-second 441 Hz clip.
    for (const Case& c : {Case{Rate, 1, 441, 2 * Rate}, Case{Rate, 2, 882, Rate}, Case{Rate, 0.5f, 220.5f, 4 * Rate},
                          Case{22050, 1, 441, 2 * Rate}, Case{32000, 2, 882, Rate}}) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " Hz at pitch " << c.pitch);
        Mixer mixer(Rate);
        ASSERT_TRUE(mixer.Play(Sine(441, c.clipRate, 2 * c.clipRate), 1, c.pitch));
        // Stops 64 frames before the expected end, where the voice must still be active; the 128
        // frames after it cross the end by 64. A 32000 Hz clip of 64000 frames at pitch 2 lasts
        // one second, so its end is at frame 44100.
        const std::vector<float> heard = mixer.RenderFrames(c.heardFrames - 64);
        EXPECT_NEAR(Frequency(heard, Rate), c.hertz, 1.5f);
        EXPECT_EQ(mixer.ActiveVoices(), 1);
        const std::vector<float> after = mixer.RenderFrames(128);
        EXPECT_EQ(mixer.ActiveVoices(), 0);
        EXPECT_EQ(Left(after, 127), 0.0f);
    }
}

TEST(MixerTest, VolumesMultiplyAndTheSumIsClipped) {
    Mixer mixer(Rate);
    mixer.SetGroupVolume(1, 0.5f);
    mixer.SetMasterVolume(0.5f);
    mixer.Play(Constant({0.5f}, 100), 0.5f, 1, 1);
    mixer.Play(Constant({0.25f, -0.25f}, 100), 1, 1, 0);
    std::vector<float> out = mixer.RenderFrames(10);
    // Clip level, voice volume and group volume give 0.125, the second clip adds 0.25, and the
    // master halves the sum to 0.1875. On the right the second clip is negative, which gives
    // -0.0625. The mono clip is heard on both sides.
    EXPECT_FLOAT_EQ(Left(out, 5), (0.5f * 0.5f * 0.5f + 0.25f) * 0.5f);
    EXPECT_FLOAT_EQ(Right(out, 5), (0.5f * 0.5f * 0.5f - 0.25f) * 0.5f);

    mixer.SetMasterVolume(1);
    // Four voices at 0.9 sum to 3.6 before the earlier two are added, far above the limit of 1.
    for (int i = 0; i < 4; ++i) mixer.Play(Constant({0.9f}, 100), 1);
    out = mixer.RenderFrames(10);
    EXPECT_EQ(Left(out, 5), 1.0f);
}

TEST(MixerTest, WithEveryVoiceBusyTheOldestIsCutOff) {
    // Two voices at most, so the third Play has to push out the 0.1 clip. What remains is 0.2 +
    // 0.4 = 0.6, with a little more at frame 0 while the old voice fades.
    Mixer mixer(Rate, 2);
    mixer.Play(Constant({0.1f}, 1000), 1);
    mixer.Play(Constant({0.2f}, 1000), 1);
    mixer.Play(Constant({0.4f}, 1000), 1);
    // The first voice fades out over a millisecond or two, then only the two newest are heard.
    const std::vector<float> out = mixer.RenderFrames(200);
    EXPECT_GT(Left(out, 0), 0.6f);
    EXPECT_FLOAT_EQ(Left(out, 150), 0.6f);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
}

TEST(MixerTest, AVoiceCutOffFadesOutInsteadOfClicking) {
    // A quarter of the way into a 441 Hz period the sine stands at its peak; cutting it there must not
    // drop the output to the new voice's silence in one step.
    Mixer mixer(Rate, 1);
    mixer.Play(Sine(441, Rate, Rate), 1);
    std::vector<float> before = mixer.RenderFrames(25);
    // The new voice is silent, so whatever is heard from here on is the tail of the old one.
    mixer.Play(Constant({0}, Rate), 1);
    const std::vector<float> after = mixer.RenderFrames(200);
    // Begins with the step across the two renders, where a hard cut from the peak would show as a
    // jump of about 1.
    float biggestStep = std::fabs(Left(after, 0) - Left(before, 24));
    for (int i = 1; i < 200; ++i) biggestStep = std::max(biggestStep, std::fabs(Left(after, i) - Left(after, i - 1)));
    EXPECT_LT(biggestStep, 0.1f);
    EXPECT_EQ(Left(after, 199), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST(MixerTest, RefusesWhatItCannotPlay) {
    Mixer mixer(Rate);
    auto good = Constant({0.5f}, 10);
    EXPECT_FALSE(mixer.Play(nullptr, 1));
    EXPECT_FALSE(mixer.Play(Constant({0.5f}, 0), 1));
    EXPECT_FALSE(mixer.Play(Constant({0.1f, 0.1f, 0.1f}, 10), 1));
    EXPECT_FALSE(mixer.Play(good, 1, 0));
    EXPECT_FALSE(mixer.Play(good, 1, std::nanf("")));
    // Groups is the count, so as an index it is one past the last group.
    EXPECT_FALSE(mixer.Play(good, 1, 1, Mixer::Groups));
    // A volume that is not a number is accepted but heard as silence, so it cannot spoil the sum.
    // The same value as a pitch is refused above.
    EXPECT_TRUE(mixer.Play(good, std::nanf("")));
    EXPECT_EQ(Left(mixer.RenderFrames(4), 2), 0.0f);
    EXPECT_FALSE(mixer.AddStream(std::make_shared<ClipStream>(Constant({0, 0, 0}, 10), true), 1));
}

TEST(MixerTest, AClipIsFreedOnTheMainThreadOnceItsVoiceHasEnded) {
    Mixer mixer(Rate);
    auto clip = Constant({0.5f}, 100);
    std::weak_ptr<AudioClip> watch = clip;
    // Moved in, so the test holds no reference and the weak pointer tells when the mixer lets go
    // of the clip.
    mixer.Play(std::move(clip), 1);
    mixer.RenderFrames(50);
    EXPECT_FALSE(watch.expired());
    mixer.RenderFrames(100);
    EXPECT_TRUE(watch.expired());
}

TEST(MixerTest, MixingAllocatesNothing) {
    Mixer mixer(Rate);
    // Four more than the voice limit, so cutting off voices is measured too. At pitch 1.5 a clip
    // of 2000 frames lasts about 1333, so voices also end inside the watched blocks.
    for (int i = 0; i < Mixer::MaxVoices + 4; ++i) mixer.Play(Sine(440, Rate, 2000), 0.1f, 1.5f);
    const StreamId loop = mixer.AddStream(std::make_shared<ClipStream>(Sine(100, 32000, 320), true), 1);
    mixer.SetStreamPlaying(loop, true);
    mixer.SetStreamVolume(loop, 0, 0.01f);
    mixer.SeekStream(loop, 100);
    std::vector<float> out(2 * 1024);
    watchingAllocations = true;
    // Render writes into a buffer made beforehand; RenderFrames returns a vector, whose allocation
    // would be counted.
    for (int block = 0; block < 8; ++block) mixer.Render(out.data(), 1024);
    watchingAllocations = false;
    EXPECT_EQ(allocationsSeen, 0);

    // The count itself works: an allocation while watching is seen.
    watchingAllocations = true;
    auto control = std::make_unique<int>(1);
    watchingAllocations = false;
    EXPECT_EQ(allocationsSeen, 1);
}

TEST(MixerTest, ALoopedStreamHasNoSeam) {
    // 320 frames at 32 kHz hold exactly one period of 100 Hz; heard at 44.1 kHz across many loops, the
    // output must follow the sine everywhere, the loop points included.
    Mixer mixer(Rate);
    const StreamId id = mixer.AddStream(std::make_shared<ClipStream>(Sine(100, 32000, 320), true), 1);
    mixer.SetStreamPlaying(id, true);
    // Half a second is 16000 source frames, or 50 passes through the loop.
    const int frames = Rate / 2;
    const std::vector<float> out = mixer.RenderFrames(frames);
    float worst = 0;
    for (int i = 0; i < frames; ++i) {
        const float expected = std::sin(2 * std::numbers::pi_v<float> * 100 * static_cast<float>(i) / Rate);
        worst = std::max(worst, std::fabs(Left(out, i) - expected));
    }
    EXPECT_LT(worst, 0.002f);
    EXPECT_TRUE(mixer.StreamPlaying(id));
    // The position is counted within the loop and does not grow with each pass.
    EXPECT_LT(mixer.StreamPosition(id), 320);
}

/// A clip whose every frame holds its own index, scaled, so a sample tells where playback is.
std::shared_ptr<AudioClip> Ramp(int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = Rate;
    for (int i = 0; i < frames; ++i) clip->samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    return clip;
}

TEST(MixerTest, SeekLandsWhereAsked) {
    const int length = 40000;
    Mixer mixer(Rate);
    const StreamId id = mixer.AddStream(std::make_shared<ClipStream>(Ramp(length), true), 1);
    mixer.SetStreamPlaying(id, true);
    mixer.RenderFrames(1000);
    EXPECT_EQ(mixer.StreamPosition(id), 1000);

    // One target ahead, one behind and one past the end, which wraps to 1234. The clip has the
    // mixer's rate, so each rendered frame advances the position by one.
    for (std::int64_t target : {30000LL, 5LL, length + 1234LL}) {
        SCOPED_TRACE(target);
        mixer.SeekStream(id, target);
        const std::vector<float> out = mixer.RenderFrames(100);
        const auto expected = static_cast<float>(target % length) / static_cast<float>(length);
        // The very first frame must already come from the new place, with nothing left over from
        // the old one.
        EXPECT_FLOAT_EQ(Left(out, 0), expected);
        EXPECT_FLOAT_EQ(Left(out, 99), expected + 99.0f / static_cast<float>(length));
        EXPECT_EQ(mixer.StreamPosition(id), target % length + 100);
    }
}

TEST(MixerTest, ACrossFadeMovesBothVolumesInStraightLines) {
    Mixer mixer(Rate);
    // One stream sounds only on the left and the other only on the right, so each volume can be
    // read from its own channel. Both loops are far shorter than the fade and repeat during it.
    const StreamId out = mixer.AddStream(std::make_shared<ClipStream>(Constant({1, 0}, 500), true), 1);
    const StreamId in = mixer.AddStream(std::make_shared<ClipStream>(Constant({0, 1}, 700), true), 0);
    mixer.SetStreamPlaying(out, true);
    mixer.SetStreamPlaying(in, true);
    mixer.SetStreamVolume(out, 0, 1);
    mixer.SetStreamVolume(in, 1, 1);
    const std::vector<float> fade = mixer.RenderFrames(Rate + 100);
    for (int quarter = 0; quarter <= 4; ++quarter) {
        SCOPED_TRACE(quarter);
        const int frame = quarter * Rate / 4;
        EXPECT_NEAR(Left(fade, frame), 1 - 0.25f * static_cast<float>(quarter), 1e-3f);
        EXPECT_NEAR(Right(fade, frame), 0.25f * static_cast<float>(quarter), 1e-3f);
    }
    // Past the one-second fade the volumes must be exactly 0 and 1, with no rounding left behind.
    EXPECT_EQ(Left(fade, Rate + 50), 0.0f);
    EXPECT_EQ(Right(fade, Rate + 50), 1.0f);
}

TEST(MixerTest, AVolumeChangedAtOnceGlidesWithoutAJump) {
    Mixer mixer(Rate);
    const StreamId id = mixer.AddStream(std::make_shared<ClipStream>(Constant({1}, 500), true), 1);
    mixer.SetStreamPlaying(id, true);
    mixer.RenderFrames(10);
    // No duration is given, yet the drop must be spread out: steps below 0.01 need more than 100
    // frames to get from 1 to 0, and 882 frames are allowed.
    mixer.SetStreamVolume(id, 0);
    const std::vector<float> out = mixer.RenderFrames(Rate / 50);
    float biggestStep = 0;
    for (int i = 1; i < Rate / 50; ++i) biggestStep = std::max(biggestStep, std::fabs(Left(out, i) - Left(out, i - 1)));
    EXPECT_GT(Left(out, 0), 0.9f);
    EXPECT_LT(biggestStep, 0.01f);
    EXPECT_EQ(Left(out, Rate / 50 - 1), 0.0f);
}

TEST(MixerTest, AStreamThatEndsStopsAndPlaysAgainAfterASeek) {
    Mixer mixer(Rate);
    const StreamId id = mixer.AddStream(std::make_shared<ClipStream>(Constant({0.5f}, 300), false), 1);
    // A stream is added stopped and needs SetStreamPlaying to start.
    EXPECT_FALSE(mixer.StreamPlaying(id));
    mixer.SetStreamPlaying(id, true);
    std::vector<float> out = mixer.RenderFrames(400);
    EXPECT_FLOAT_EQ(Left(out, 298), 0.5f);
    EXPECT_EQ(Left(out, 350), 0.0f);
    EXPECT_FALSE(mixer.StreamPlaying(id));
    // The seek alone brings the ended stream back; no second SetStreamPlaying is needed.
    mixer.SeekStream(id, 0);
    out = mixer.RenderFrames(10);
    EXPECT_FLOAT_EQ(Left(out, 5), 0.5f);
}

TEST(MixerTest, StreamSlotsAreReusedAndOldIdsLetGo) {
    // The same results are expected with the mixer detached or not.
    for (bool detached : {false, true}) {
        SCOPED_TRACE(detached);
        Mixer mixer(Rate);
        mixer.SetDetached(detached);
        std::vector<StreamId> ids;
        std::weak_ptr<ClipStream> first;
        for (int i = 0; i < Mixer::MaxStreams; ++i) {
            auto source = std::make_shared<ClipStream>(Constant({0.25f}, 100), true);
            // A weak pointer, so that watching the source does not keep it alive.
            if (i == 0) first = source;
            ids.push_back(mixer.AddStream(std::move(source), 1));
        }
        EXPECT_FALSE(mixer.AddStream(std::make_shared<ClipStream>(Constant({0.5f}, 100), true), 1));

        mixer.RemoveStream(ids[0]);
        // By the end of one rendered frame the removed stream's source must be released and its
        // slot free for the next AddStream.
        mixer.RenderFrames(1);
        EXPECT_TRUE(first.expired());
        const StreamId fresh = mixer.AddStream(std::make_shared<ClipStream>(Constant({0.25f}, 100), true), 1);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh.slot, ids[0].slot);
        // The old id names a slot that holds another stream now; it must not reach it.
        mixer.SetStreamPlaying(ids[0], true);
        mixer.SeekStream(fresh, 40);
        mixer.RenderFrames(1);
        EXPECT_FALSE(mixer.StreamPlaying(ids[0]));
        EXPECT_FALSE(mixer.StreamPlaying(fresh));
        // Had the old id started the new stream, the frame rendered above would have moved it on
        // to 41. The old id itself reads as position 0.
        EXPECT_EQ(mixer.StreamPosition(fresh), 40);
        EXPECT_EQ(mixer.StreamPosition(ids[0]), 0);
    }
}

}  // namespace
