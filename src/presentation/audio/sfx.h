#pragma once

#include "engine/core/component.h"
#include "presentation/audio/sfx_id.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

struct AudioClip;

/// The scene's sound effect player: one per scene, on an object of its own. Sfx::Play rate-limits each
/// effect, softens a burst of the same effect, picks a variant other than the last and a random pitch, and
/// sounds it on the next of 18 voices. Each effect is a recorded clip registered under "Audio/Sfx/" + its
/// name, or else its synthesised variants; those are rendered once, when the first player is created, and
/// kept for every later scene. Nothing here fails: without a player, or with effects off, a play is dropped.
class Sfx : public Component {
public:
    static constexpr int SampleRate = 44100;
    /// How many variants most effects have; the busiest have five.
    static constexpr int Variants = 3;
    static constexpr int Voices = 18;
    static constexpr std::string_view VolumePref = "corvane_sfx_on";
    static constexpr std::string_view ResourceFolder = "Audio/Sfx/";
    /// The mixer group the effects sound in.
    static constexpr int MixerGroup = 1;
    /// The density of plays of one effect halves over this many seconds.
    static constexpr float DensityHalfLife = 0.3f;

    /// Plays one variant of the effect at volume (0.12..0.9 from callers), with a pitch drawn from
    /// 1 ± pitchVariance / 2; dropped without a player, while effects are off, or within the effect's
    /// minimum gap of its last play (unscaled time).
    static void Play(SfxId id, float volume, float pitchVariance);
    static bool Enabled() { return enabled; }
    /// Switches every effect on or off and stores the choice in the preferences at once.
    static void SetEnabled(bool on);
    static std::string_view NameOf(SfxId id);
    /// The scene's player, or null.
    static Sfx* Instance() { return instance; }

    /// Starts rendering every effect's synthesised variants on worker threads, so that the first player
    /// finds them made (or waits only for the rest) instead of rendering them while the first scene is built.
    /// Called once, as the program starts; later calls do nothing.
    static void SynthesiseAhead();

    /// Runs the player's set-up again and hands back each effect's variants, by effect value.
    const std::vector<std::vector<std::shared_ptr<const AudioClip>>>& SynthesizeAll();

    float masterVolume = 0.5f;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Init();
    void PlayOne(SfxId id, float volume, float pitchVariance);

    static inline Sfx* instance = nullptr;
    static inline bool enabled = true;

    std::array<float, SfxCount> density{};
    std::array<float, SfxCount> densityTime{};
    std::vector<std::vector<std::shared_ptr<const AudioClip>>> clips;
    std::array<float, SfxCount> lastPlay{};
    std::array<int, SfxCount> lastVariant{};
    // The mixer's one-shots each carry their own pitch and overlap freely, so a voice of the pool is only
    // its place in the round robin.
    int next = 0;
};
