#pragma once

#include "engine/audio/audio_clip.h"
#include "presentation/audio/sfx_id.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

class SeededRandom;

/// Renders the game's sound effects in code. Each effect is a short recipe of time, rendered in 3 or 5
/// variants that differ a little in pitch and in their random parts; every variant has a fixed seed, so the
/// same effect always comes out bit for bit the same. Clips are 44100 Hz, mono when dry, stereo with a
/// reverb tail when wet, and peak at exactly 0.75. Nothing here fails: an unknown id renders a short silence.
class SfxSynth {
public:
    static constexpr int SampleRate = 44100;

    /// All variants of one effect, named after it with the variant's index ("shoot0".."shoot4").
    static std::vector<AudioClip> Synth(SfxId id);
    /// The variants of several effects at once, spread over a few threads; result[i] belongs to ids[i].
    /// Returns only when all are done; should the system refuse a thread, the calling thread does its share.
    /// With compact, each clip is made compact on its thread as soon as it is rendered, so the float samples
    /// of every effect are never all held at once.
    static std::vector<std::vector<AudioClip>> SynthMany(std::span<const SfxId> ids, bool compact = false);
    /// Every effect in value order, as SynthMany renders them.
    static std::vector<std::vector<AudioClip>> SynthesizeAll(bool compact = false);

    /// The pitch factor of variant i of n: evenly spaced around exactly 1 in the middle.
    static float PitchOf(int variant, int variants);
    /// One variant: the effect's recipe at pitch factor k, drawing its random parts from rng.
    static AudioClip Build(std::string name, SfxId id, float k, SeededRandom& rng);
    /// Renders a recipe of seconds length through two gentle low-passes at cutoff Hz and short fades; with
    /// wet above 0 a stereo reverb of that share is added over a 0.32 s longer clip.
    static AudioClip Make(std::string name, float seconds, const std::function<float(float)>& wave, float wet = 0,
                          float cutoff = DefaultCutoff);
    /// Six damped combs into two all-passes after a 10 ms pre-delay; spread lengthens every delay by that
    /// many samples, so two spreads make two decorrelated channels. Fills all of output (input read as 0
    /// beyond its end).
    static void Reverb(std::span<const float> input, std::span<float> output, int spread);

private:
    static constexpr float DefaultCutoff = 4500.0f;
    static AudioClip RenderVariant(SfxId id, int variant);
};
