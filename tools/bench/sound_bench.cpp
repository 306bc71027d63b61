// Music synthesis speed, the effects' first render and a music switch's main-thread cost, as the game meets
// them: the switches run while a stand-in for the audio device pulls the mixer at its real pace.

#include "sound_bench.h"

#include "bench_table.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "presentation/audio/music.h"
#include "presentation/audio/music_synth.h"
#include "presentation/audio/sfx_synth.h"
#include "sample_summary.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double MusicSpeedBudget = 50;
constexpr double SfxRenderBudgetMs = 100;
constexpr double MusicStallBudgetMs = 4;
// The effects are rendered once at start; a few more runs show how steady that first figure is.
constexpr int SfxRepeats = 3;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Any music at all reaches well above this; silence means the switches measured nothing.
constexpr double MinimumPeak = 0.01;
// Long enough for a cross-fade to be under way when the next switch comes, as when a player hurries.
constexpr int FramesBetweenSwitches = 30;

void MeasureMusicSpeed(BenchTable& table) {
    for (MusicTrack track : {MusicTrack::Harbor, MusicTrack::Day, MusicTrack::Night, MusicTrack::Endless}) {
        const Clock::time_point composeStart = Clock::now();
        MusicSynth synth(track);
        const double composeMs = MsSince(composeStart);
        // The mixer pulls the stream in device-sized blocks; the same block size here.
        std::vector<float> block(Audio::BufferFrames);
        const int loop = synth.LoopSamples();
        const Clock::time_point start = Clock::now();
        for (int position = 0; position < loop; position += Audio::BufferFrames) {
            const int count = std::min(Audio::BufferFrames, loop - position);
            synth.Render(std::span<float>(block.data(), static_cast<std::size_t>(count)), position);
        }
        const double renderSeconds = MsSince(start) / 1000.0;
        const double loopSeconds = static_cast<double>(loop) / MusicSynth::SampleRate;
        const std::string name(MusicTrackName(track));
        table.AddAtLeast(fmt::format("music \"{}\" synthesis, times real time ({:.1f} s loop)", name, loopSeconds),
                         renderSeconds > 0 ? loopSeconds / renderSeconds : 0, MusicSpeedBudget, 1);
        table.Add(fmt::format("music \"{}\" composition, ms", name), composeMs, 3);
    }
}

void MeasureSfx(BenchTable& table) {
    const Clock::time_point first = Clock::now();
    std::vector<std::vector<AudioClip>> clips = SfxSynth::SynthesizeAll();
    const double firstMs = MsSince(first);
    std::size_t variants = 0;
    for (const auto& effect : clips) variants += effect.size();
    std::vector<double> again;
    for (int i = 0; i < SfxRepeats; ++i) {
        const Clock::time_point start = Clock::now();
        SfxSynth::SynthesizeAll();
        again.push_back(MsSince(start));
    }
    table.AddAtMost(fmt::format("effects rendered once ({} effects, {} clips, {} threads), ms", clips.size(), variants,
                                std::max(1u, std::thread::hardware_concurrency())),
                    firstMs, SfxRenderBudgetMs, 1);
    table.Add("effects rendered again, mean of later runs, ms", SampleSummary::Of(again).mean, 1);
}

/// Pulls the mixer a block at a time at the device's pace, as the audio thread does.
class DeviceStandIn {
public:
    DeviceStandIn() {
        Audio::Out().SetDetached(false);
        worker = std::thread([this] { Pull(); });
    }
    ~DeviceStandIn() {
        stop = true;
        worker.join();
        Audio::Out().SetDetached(true);
    }
    /// The loudest sample the device has been given, to show that the music was heard at all.
    float Peak() const { return peak; }
    DeviceStandIn(const DeviceStandIn&) = delete;
    DeviceStandIn& operator=(const DeviceStandIn&) = delete;

private:
    void Pull() {
        std::vector<float> block(static_cast<std::size_t>(Audio::BufferFrames) * 2);
        const auto period = std::chrono::duration<double>(static_cast<double>(Audio::BufferFrames) / Audio::SampleRate);
        Clock::time_point next = Clock::now();
        while (!stop) {
            Audio::Out().Render(block.data(), Audio::BufferFrames);
            float loudest = peak;
            for (float v : block) loudest = std::max(loudest, std::abs(v));
            peak = loudest;
            next += std::chrono::duration_cast<Clock::duration>(period);
            std::this_thread::sleep_until(next);
        }
    }

    std::atomic<bool> stop{false};
    std::atomic<float> peak{0};
    std::thread worker;
};

/// The main thread's share of one frame: the switch, if any, and the frame's updates (the music fades in
/// its update). Frames keep the display's pace, so the device hears every fade as a player would.
double SwitchFrame(MusicTrack track, bool switchNow) {
    static Clock::time_point next = Clock::now();
    next = std::max(next + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(FrameSeconds)),
                    Clock::now());
    Time::Advance(FrameSeconds);
    const Clock::time_point start = Clock::now();
    if (switchNow) Music::Play(track);
    World::RunStarts();
    World::RunUpdates();
    World::RunLateUpdates();
    const double ms = MsSince(start);
    World::EndFrame();
    std::this_thread::sleep_until(next);
    return ms;
}

void MeasureMusicSwitch(BenchTable& table) {
    World::Clear();
    Music::ForgetClips();
    std::vector<double> firstPlays;
    std::vector<double> returns;
    std::vector<double> between;
    float peak = 0;
    {
        DeviceStandIn device;
        // Every track once, each composed as it is first asked for, then back through them again.
        const MusicTrack order[] = {MusicTrack::Harbor,  MusicTrack::Day,  MusicTrack::Night,
                                    MusicTrack::Endless, MusicTrack::Day,  MusicTrack::Harbor,
                                    MusicTrack::Night,   MusicTrack::None, MusicTrack::Endless};
        std::vector<MusicTrack> seen;
        for (MusicTrack track : order) {
            const bool first = track != MusicTrack::None && std::find(seen.begin(), seen.end(), track) == seen.end();
            seen.push_back(track);
            (first ? firstPlays : returns).push_back(SwitchFrame(track, true));
            for (int frame = 0; frame < FramesBetweenSwitches; ++frame) between.push_back(SwitchFrame(track, false));
        }
        Music::Play(MusicTrack::None);
        for (int frame = 0; frame < FramesBetweenSwitches; ++frame) SwitchFrame(MusicTrack::None, false);
        peak = device.Peak();
    }
    const double worst =
        std::max({SampleSummary::Of(firstPlays).max, SampleSummary::Of(returns).max, SampleSummary::Of(between).max});
    table.AddAtMost("music switch, worst main-thread frame, ms", worst, MusicStallBudgetMs, 3);
    table.Add("  a track's first play (composes it), worst ms", SampleSummary::Of(firstPlays).max, 3);
    table.Add("  a track played again or silence, worst ms", SampleSummary::Of(returns).max, 3);
    table.Add("  a frame while fading, worst ms", SampleSummary::Of(between).max, 3);
    table.AddAtLeast("  loudest sample the device heard (music played)", static_cast<double>(peak), MinimumPeak, 3);
    World::Clear();
}

}  // namespace

void SoundBench::Run(BenchTable& table) {
    table.AddHeading("sound");
    MeasureMusicSpeed(table);
    MeasureSfx(table);
    MeasureMusicSwitch(table);
}
