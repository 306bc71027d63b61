/*
 * Turns an effect id into finished clips. Synth walks through an effect's variants on the calling
 * thread, while SynthMany hands the same work to several threads; both go through RenderVariant,
 * which fixes the seed and pitch before calling Build. Make samples a function of time, filters
 * and fades it, and scales it to the peak level, calling Reverb once per channel when the clip is
 * wet. No mutable state outlives a call, which is what lets variants render in parallel with
 * repeatable results.
 */
#include "presentation/audio/sfx_synth.h"

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "presentation/audio/sfx_kit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

namespace {

constexpr float Rate = static_cast<float>(SfxSynth::SampleRate);
constexpr int ManyVariants = 5;
constexpr float ManyVariantStep = 0.035f;
constexpr float FewVariantStep = 0.05f;
// The gap between effects must stay larger than the seeds the variants of one effect span, or two
// effects would share random parts. Five variants span 3 to 31, so 1000 leaves ample room.
constexpr int SeedPerEffect = 1000;
constexpr int SeedPerVariant = 7;
constexpr int SeedOffset = 3;

constexpr float ReverbTailSeconds = 0.32f;
constexpr float FadeInSeconds = 0.002f;
constexpr float FadeOutSeconds = 0.008f;
constexpr int WetFadeOutFrames = 3528;  // 80 ms
constexpr float PeakLevel = 0.75f;
// Floor for the measured peak, so that a silent clip is divided by this instead of zero and stays
// silent.
constexpr float SmallestPeak = 0.0001f;
constexpr double SmallestWetEnergy = 1e-9;

constexpr std::size_t ReverbPreDelay = 441;  // 10 ms
constexpr float ReverbRoomScale = 0.62f;
constexpr std::array<int, 6> CombLengths{1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<int, 2> AllPassLengths{556, 441};
// Keep and blend add up to 1, so the damping filter passes low frequencies at full level. The loop
// gain is then CombFeedback at most, and staying below 1 is what makes the tail die away.
constexpr float CombDampKeep = 0.68f;
constexpr float CombDampBlend = 0.32f;
constexpr float CombFeedback = 0.74f;
constexpr float AllPassFeedback = 0.5f;
// Extra samples on every delay of the right channel. The first comb, for example, is 691 samples
// long on the left and 714 on the right.
constexpr int ReverbRightSpread = 23;

constexpr unsigned MostThreads = 8;

// Lengths are given in decimal seconds, which float cannot hold exactly: 0.36 + 0.32 comes out a little
// above 0.68 and would gain a sample. A hundredth of a sample is far below any length a recipe means.
int SamplesFor(float seconds) {
    constexpr double RoundingAllowance = 0.01;
    return static_cast<int>(std::ceil(static_cast<double>(seconds) * SfxSynth::SampleRate - RoundingAllowance));
}

// A delay line that reads the sample written length steps ago, then takes the new one.
struct DelayLine {
    std::vector<float> buffer;
    std::size_t index = 0;

    // At least one sample is kept, because Current reads the buffer without checking for an empty
    // one.
    explicit DelayLine(int length) : buffer(static_cast<std::size_t>(std::max(length, 1)), 0.0f) {}
    float& Current() { return buffer[index]; }
    void Advance() {
        if (++index == buffer.size()) index = 0;
    }
};

}  // namespace

// Subtracting half of the highest index centres the steps on 1. Five variants give 0.93, 0.965, 1,
// 1.035 and 1.07; three give 0.95, 1 and 1.05.
float SfxSynth::PitchOf(int variant, int variants) {
    const float step = variants == ManyVariants ? ManyVariantStep : FewVariantStep;
    return 1.0f + step * (static_cast<float>(variant) - static_cast<float>(variants - 1) / 2.0f);
}

AudioClip SfxSynth::RenderVariant(SfxId id, int variant) {
    const int n = SfxInfoOf(id).variants;
    // The seed depends on nothing but id and variant, so the order or thread of rendering cannot
    // change the sound. Effect 2, variant 1 gets 2 * 1000 + 7 + 3 = 2010. Changing any of these
    // constants changes the random parts of the effects.
    SeededRandom rng(static_cast<int>(id) * SeedPerEffect + variant * SeedPerVariant + SeedOffset);
    std::string name = std::string(SfxInfoOf(id).name) + std::to_string(variant);
    return Build(std::move(name), id, PitchOf(variant, n), rng);
}

std::vector<AudioClip> SfxSynth::Synth(SfxId id) {
    const int n = SfxInfoOf(id).variants;
    std::vector<AudioClip> clips;
    clips.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) clips.push_back(RenderVariant(id, i));
    return clips;
}

std::vector<std::vector<AudioClip>> SfxSynth::SynthMany(std::span<const SfxId> ids, bool compact) {
    struct Job {
        std::size_t effect;
        int variant;
    };
    std::vector<std::vector<AudioClip>> result(ids.size());
    std::vector<Job> jobs;
    for (std::size_t e = 0; e < ids.size(); ++e) {
        const int n = SfxInfoOf(ids[e]).variants;
        // All slots are created before a thread starts. Growing these vectors later would move
        // clips that other threads are writing to.
        result[e].resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) jobs.push_back({e, i});
    }
    if (jobs.empty()) return result;
    // Every variant has its own generator and filters, so variants render independently into their own
    // slots; the threads share only the counter that hands out the next job.
    std::atomic<std::size_t> nextJob{0};
    auto work = [&] {
        // fetch_add returns the old value, so no two threads get the same job. Each thread runs
        // the counter past the end once and then leaves.
        for (std::size_t j = nextJob.fetch_add(1); j < jobs.size(); j = nextJob.fetch_add(1)) {
            AudioClip& clip = result[jobs[j].effect][static_cast<std::size_t>(jobs[j].variant)];
            clip = RenderVariant(ids[jobs[j].effect], jobs[j].variant);
            if (compact) clip.Compact();
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too, hence the minus one. With 12 cores and 20 jobs there are 7
    // helpers, with a single job none. The early return for no jobs keeps this unsigned
    // subtraction from wrapping.
    const unsigned helpers = std::min({cores, MostThreads, static_cast<unsigned>(jobs.size())}) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // The calling thread renders whatever the missing helpers would have.
        }
    }
    work();
    // The helpers hold references to the locals of this function, so they must be joined before it
    // returns.
    for (std::thread& thread : threads) thread.join();
    return result;
}

std::vector<std::vector<AudioClip>> SfxSynth::SynthesizeAll(bool compact) {
    std::array<SfxId, SfxCount> ids{};
    // Values run from 0 to SfxCount - 1, so the outer index of the result is the effect's enum
    // value.
    for (int i = 0; i < SfxCount; ++i) ids[static_cast<std::size_t>(i)] = static_cast<SfxId>(i);
    return SynthMany(ids, compact);
}

AudioClip SfxSynth::Make(std::string name, float seconds, const std::function<float(float)>& wave, float wet,
                         float cutoff) {
    const int n = std::max(SamplesFor(seconds), 0);
    const bool isWet = wet > 0.0f;
    // The tail extends the buffer with zeros beyond the n recipe samples, giving the reverb room
    // to ring out. A wet recipe of 0.36 s takes 29988 samples, 15876 of them from the recipe.
    const int length = isWet ? SamplesFor(seconds + ReverbTailSeconds) : n;

    std::vector<float> dry(static_cast<std::size_t>(length), 0.0f);
    // Coefficient of a one-pole low-pass: the share of the old value kept per sample. At 4500 Hz
    // it is about 0.53, so each stage moves about 47% of the way to its input.
    const float c = std::exp(-2.0f * Math::Pi * cutoff / Rate);
    float p1 = 0.0f;
    float p2 = 0.0f;
    float peak = SmallestPeak;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / Rate;
        // The wave is called once per sample in rising time order, so a recipe may carry state
        // from one call to the next.
        const float x = wave(t);
        p1 += (1.0f - c) * (x - p1);
        p2 += (1.0f - c) * (p1 - p2);
        // The fades come after the filters, so the clip starts at exactly zero and nears zero at
        // its end without a click. They span about 88 and 353 samples.
        const float fades = SfxKit::Clamp01(t / FadeInSeconds) * SfxKit::Clamp01((seconds - t) / FadeOutSeconds);
        const float out = p2 * fades;
        dry[static_cast<std::size_t>(i)] = out;
        peak = std::max(peak, std::abs(out));
    }

    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = SampleRate;
    if (!isWet) {
        const float gain = PeakLevel / peak;
        for (float& s : dry) s *= gain;
        clip.channels = 1;
        clip.samples = std::move(dry);
        return clip;
    }

    std::vector<float> left(dry.size());
    std::vector<float> right(dry.size());
    Reverb(dry, left, 0);
    Reverb(dry, right, ReverbRightSpread);
    // The reverb is mixed in at a share of the dry signal's energy, so a wet amount means the same for a
    // short click and a long boom.
    double wetEnergy = 0.0;
    double dryEnergy = 0.0;
    for (std::size_t j = 0; j < dry.size(); ++j) {
        const auto l = static_cast<double>(left[j]);
        const auto r = static_cast<double>(right[j]);
        const auto d = static_cast<double>(dry[j]);
        wetEnergy += (l * l + r * r) / 2.0;
        dryEnergy += d * d;
    }
    // The square root turns an energy ratio into an amplitude factor. With a dry energy of 4, a
    // wet energy of 16 and wet at 0.3, g is 0.3 * 0.5 = 0.15. The floor avoids a division by zero
    // when the reverb is silent.
    const float g = wet * static_cast<float>(std::sqrt(dryEnergy / std::max(wetEnergy, SmallestWetEnergy)));
    clip.channels = 2;
    clip.samples.resize(dry.size() * 2);
    float stereoPeak = SmallestPeak;
    for (std::size_t j = 0; j < dry.size(); ++j) {
        // Cuts the tail off smoothly, since the combs are still ringing when the buffer ends. The
        // factor is 1 until the last 3528 frames and 1/3528 on the final one.
        const float fade = SfxKit::Clamp01(static_cast<float>(length - static_cast<int>(j)) / WetFadeOutFrames);
        const float l = fade * (dry[j] + g * left[j]);
        const float r = fade * (dry[j] + g * right[j]);
        clip.samples[2 * j] = l;
        clip.samples[2 * j + 1] = r;
        // One peak covers both channels, so the shared gain keeps their balance.
        stereoPeak = std::max({stereoPeak, std::abs(l), std::abs(r)});
    }
    const float gain = PeakLevel / stereoPeak;
    for (float& s : clip.samples) s *= gain;
    return clip;
}

void SfxSynth::Reverb(std::span<const float> input, std::span<float> output, int spread) {
    std::vector<DelayLine> combs;
    std::vector<float> damping(CombLengths.size(), 0.0f);
    for (int length : CombLengths)
        combs.emplace_back(static_cast<int>(ReverbRoomScale * static_cast<float>(length)) + spread);
    std::vector<DelayLine> allPasses;
    for (int length : AllPassLengths)
        allPasses.emplace_back(static_cast<int>(ReverbRoomScale * static_cast<float>(length)) + spread);

    for (std::size_t j = 0; j < output.size(); ++j) {
        // This wraps to a huge number during the pre-delay; the comparison of j in the next line
        // keeps such an index from being used.
        const std::size_t from = j - ReverbPreDelay;
        const float a = j >= ReverbPreDelay && from < input.size() ? input[from] : 0.0f;
        float v = 0.0f;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            // The old sample must be read before the slot is overwritten, and Advance comes last.
            // The fed-back sound passes through the damping filter, so high frequencies fade
            // faster than low ones. The sum of the combs is not scaled down here, as Make sets the
            // level from the energy.
            const float y = combs[c].Current();
            damping[c] = CombDampKeep * y + CombDampBlend * damping[c];
            combs[c].Current() = a + CombFeedback * damping[c];
            combs[c].Advance();
            v += y;
        }
        for (DelayLine& allPass : allPasses) {
            const float y = allPass.Current();
            // The all-passes run in series, each taking the previous one's output, and smear the
            // comb echoes into a denser tail.
            allPass.Current() = v + AllPassFeedback * y;
            allPass.Advance();
            v = y - v;
        }
        output[j] = v;
    }
}
