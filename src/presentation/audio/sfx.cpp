#include "presentation/audio/sfx.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "presentation/audio/sfx_synth.h"

#include <cmath>
#include <future>
#include <string>
#include <system_error>

namespace {

constexpr float NeverPlayed = -1.0f;

/// Each effect's synthesised variants, made by the first player and kept, compact, for the whole process:
/// the recipes have fixed seeds, so a later scene would only render the very same sound again.
std::vector<std::vector<std::shared_ptr<const AudioClip>>>& Synthesised() {
    static std::vector<std::vector<std::shared_ptr<const AudioClip>>> cache(SfxCount);
    return cache;
}

/// Every effect being rendered ahead on a worker, until the main thread takes it into the cache.
std::future<std::vector<std::vector<AudioClip>>>& Ahead() {
    static std::future<std::vector<std::vector<AudioClip>>> ahead;
    return ahead;
}

/// Moves what was rendered ahead into the cache, waiting for the worker if it is not done yet.
void TakeAhead() {
    auto& ahead = Ahead();
    if (!ahead.valid()) return;
    std::vector<std::vector<AudioClip>> rendered = ahead.get();
    auto& cache = Synthesised();
    for (std::size_t i = 0; i < rendered.size() && i < cache.size(); ++i) {
        if (!cache[i].empty()) continue;
        for (AudioClip& clip : rendered[i]) cache[i].push_back(std::make_shared<const AudioClip>(std::move(clip)));
    }
}

/// Renders, all at once on the synthesiser's threads, the effects that are wanted and not yet made.
void SynthesiseMissing(const std::vector<SfxId>& wanted) {
    TakeAhead();
    auto& cache = Synthesised();
    std::vector<SfxId> missing;
    for (SfxId id : wanted)
        if (cache[static_cast<std::size_t>(id)].empty()) missing.push_back(id);
    if (missing.empty()) return;
    std::vector<std::vector<AudioClip>> rendered = SfxSynth::SynthMany(missing, true);
    for (std::size_t i = 0; i < missing.size(); ++i) {
        auto& variants = cache[static_cast<std::size_t>(missing[i])];
        for (AudioClip& clip : rendered[i]) variants.push_back(std::make_shared<const AudioClip>(std::move(clip)));
    }
}

}  // namespace

void Sfx::SynthesiseAhead() {
    static bool started = false;
    if (started) return;
    started = true;
    try {
        Ahead() = std::async(std::launch::async, [] { return SfxSynth::SynthesizeAll(true); });
    } catch (const std::system_error&) {
        // Without a thread to spare the first player renders the effects itself, as it always could.
    }
}

void Sfx::OnCreate() {
    Init();
}

void Sfx::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Sfx::Init() {
    instance = this;
    enabled = Preferences::GetInt(VolumePref, 1) == 1;
    density.fill(0.0f);
    densityTime.fill(0.0f);
    lastPlay.fill(NeverPlayed);
    lastVariant.fill(0);
    next = 0;

    clips.assign(SfxCount, {});
    std::vector<SfxId> toSynthesise;
    for (int i = 0; i < SfxCount; ++i) {
        const auto id = static_cast<SfxId>(i);
        std::shared_ptr<const AudioClip> recorded =
            Resources::Load<AudioClip>(std::string(ResourceFolder) + std::string(NameOf(id)));
        if (recorded)
            clips[static_cast<std::size_t>(i)].push_back(std::move(recorded));
        else
            toSynthesise.push_back(id);
    }
    SynthesiseMissing(toSynthesise);
    for (SfxId id : toSynthesise) clips[static_cast<std::size_t>(id)] = Synthesised()[static_cast<std::size_t>(id)];
}

const std::vector<std::vector<std::shared_ptr<const AudioClip>>>& Sfx::SynthesizeAll() {
    Init();
    return clips;
}

std::string_view Sfx::NameOf(SfxId id) {
    return SfxInfoOf(id).name;
}

void Sfx::SetEnabled(bool on) {
    enabled = on;
    Preferences::SetInt(VolumePref, on ? 1 : 0);
    Preferences::Save();
}

void Sfx::Play(SfxId id, float volume, float pitchVariance) {
    if (instance == nullptr || !enabled) return;
    const int index = static_cast<int>(id);
    if (index < 0 || index >= SfxCount) return;
    instance->PlayOne(id, volume, pitchVariance);
}

void Sfx::PlayOne(SfxId id, float volume, float pitchVariance) {
    const auto i = static_cast<std::size_t>(id);
    const float now = Time::UnscaledNow();
    if (now - lastPlay[i] < SfxInfoOf(id).minGap) return;
    lastPlay[i] = now;

    const float d = density[i] * std::exp2(-(now - densityTime[i]) / DensityHalfLife) + 1.0f;
    density[i] = d;
    densityTime[i] = now;

    next = (next + 1) % Voices;

    const float spread = Random::Range(-pitchVariance, pitchVariance);
    const float pitch = 1.0f + spread / 2.0f;

    const auto& variants = clips[i];
    const int n = static_cast<int>(variants.size());
    if (n == 0) return;
    int c = Random::Range(0, n);
    if (n > 1 && c == lastVariant[i]) {
        const int skip = Random::Range(0, n - 1);
        c = (c + 1 + skip) % n;
    }
    lastVariant[i] = c;

    Audio::Out().Play(variants[static_cast<std::size_t>(c)], masterVolume * volume / std::sqrt(d), pitch, MixerGroup);
}
