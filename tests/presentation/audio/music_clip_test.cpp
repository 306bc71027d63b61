/*
 * Checks that both kinds of MusicClip, generated and recorded, open streams that wrap at the end
 * of the loop, and that two streams of one recorded clip keep separate positions.
 */
#include "presentation/audio/music_clip.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream.h"
#include "presentation/audio/music_synth.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

namespace {

TEST(MusicClipTest, AGeneratedClipStreamsItsSynthesiserAndWrapsAtTheLoop) {
    const auto clip = MusicClip::Generated(MusicTrack::Endless);
    MusicSynth reference(MusicTrack::Endless);
    EXPECT_EQ(clip->Name(), "bgm_Endless");
    EXPECT_EQ(clip->Length(), reference.LoopSamples());
    const std::shared_ptr<AudioStream> stream = clip->Open();
    EXPECT_EQ(stream->SampleRate(), 32000);
    EXPECT_EQ(stream->Channels(), 1);
    EXPECT_EQ(stream->Length(), clip->Length());

    // A seek below zero lands that far before the loop's end; a read across the end carries on from the start.
    constexpr int Block = 3000;
    stream->Seek(-1000);
    std::vector<float> got(Block);
    ASSERT_EQ(stream->Read(got.data(), Block), Block);
    std::vector<float> want(Block);
    // The 3000 samples are the loop's last 1000 and its first 2000. The reference renders the same
    // blocks in the same order, because the synthesiser's delay carries earlier sound into later
    // blocks.
    reference.Render(want, reference.LoopSamples() - 1000);
    EXPECT_EQ(got, want);
    ASSERT_EQ(stream->Read(got.data(), Block), Block);
    // Picks up 2000 samples into the loop, where the read before ended.
    reference.Render(want, Block - 1000);
    EXPECT_EQ(got, want);
}

TEST(MusicClipTest, ARecordedClipGivesEachVoiceItsOwnLoop) {
    auto recorded = std::make_shared<AudioClip>();
    recorded->name = "bgm_night";
    recorded->samples = {0.1f, 0.2f, 0.3f};
    const auto clip = MusicClip::Recorded(recorded);
    EXPECT_EQ(clip->Name(), "bgm_night");
    EXPECT_EQ(clip->Length(), 3);
    const auto first = clip->Open();
    const auto second = clip->Open();
    std::vector<float> out(4);
    first->Read(out.data(), 2);
    // Starts at the beginning although first has moved on by two, and the fourth sample wraps to
    // 0.1.
    second->Read(out.data(), 4);
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_EQ(MusicClip::Recorded(nullptr), nullptr);
}

}  // namespace
