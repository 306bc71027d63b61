/*
 * Checks opening and closing the audio device, and the queue that passes values between two
 * threads. DriverScope picks the SDL driver through the environment, so it must be built before
 * Audio::Open. The mixer from Audio::Out() takes calls with no device and after Close, and the
 * tests remove the streams they add to it.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer.h"
#include "engine/audio/spsc_queue.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::shared_ptr<AudioClip> Tone(int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(static_cast<std::size_t>(frames), 0.25f);
    return clip;
}

/// Sets the audio driver for one test and puts the old setting back.
class DriverScope {
public:
    explicit DriverScope(const char* driver) {
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;
    ~DriverScope() {
        // Closes first, while the test's driver is still set, so no open device is carried into
        // the next test.
        Audio::Close();
        if (saved.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }

private:
    std::string saved;
};

TEST(AudioTest, WithoutADeviceEverythingStillWorksInSilence) {
    DriverScope driver("no-such-driver");
    int warnings = 0;
    Log::SetListener([&warnings](Log::Level level, std::string_view) { warnings += level == Log::Level::Warning; });
    EXPECT_FALSE(Audio::Open());
    // The listener refers to the local counter, so it must be gone before the counter is.
    Log::SetListener(nullptr);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(Audio::IsOpen());

    Mixer& mixer = Audio::Out();
    EXPECT_TRUE(mixer.Play(Tone(100), 1));
    const StreamId id = mixer.AddStream(std::make_shared<ClipStream>(Tone(1000), true), 1);
    ASSERT_TRUE(id);
    mixer.SetStreamPlaying(id, true);
    // With no device the seek takes effect at once: 1500 wraps round the 1000-frame loop to 500.
    mixer.SeekStream(id, 1500);
    EXPECT_TRUE(mixer.StreamPlaying(id));
    EXPECT_EQ(mixer.StreamPosition(id), 500);
    mixer.RemoveStream(id);
    mixer.StopVoices();
}

TEST(AudioTest, OpensAndClosesADevice) {
    DriverScope driver("dummy");
    ASSERT_TRUE(Audio::Open());
    // Opening an open device reports success again.
    EXPECT_TRUE(Audio::Open());
    Mixer& mixer = Audio::Out();
    const StreamId id = mixer.AddStream(std::make_shared<ClipStream>(Tone(1000), true), 1);
    mixer.SetStreamPlaying(id, true);
    EXPECT_TRUE(mixer.Play(Tone(100), 1));
    Audio::Close();
    EXPECT_FALSE(Audio::IsOpen());
    // Closed, the mixer has taken back whatever the device had not yet taken.
    EXPECT_TRUE(mixer.StreamPlaying(id));
    mixer.RemoveStream(id);
}

TEST(AudioTest, TheCommandQueueKeepsOrderAcrossThreads) {
    constexpr int Count = 200000;
    // Static, so the producer's lambda reaches it without a capture. With 64 places for 200000
    // values the queue wraps round many times, and the producer must retry when it is full.
    static SpscQueue<int, 64> queue;
    std::thread producer([] {
        for (int i = 0; i < Count; ++i)
            while (!queue.Push(i)) std::this_thread::yield();
    });
    int expected = 0;
    bool inOrder = true;
    while (expected < Count) {
        int got = -1;
        if (!queue.Pop(got)) continue;
        inOrder = inOrder && got == expected;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    int extra = 0;
    // Nothing may be left over or delivered twice once every value has been read.
    EXPECT_FALSE(queue.Pop(extra));
}

}  // namespace
