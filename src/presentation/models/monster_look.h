#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "presentation/models/model_part.h"

#include <optional>

class SceneObject;

/// How a monster's model moves. The values are the monster definitions' own motion values (Auto is
/// resolved by the definition before it gets here).
enum class MonsterGait { Float = 1, Shamble = 2, Gallop = 3, Scuttle = 4, Flutter = 5 };

/// What the monster tells its model each frame.
struct MonsterPoseInput {
    MonsterGait gait = MonsterGait::Float;
    bool moving = false;
    float moveSpeed = 1;
    float slowFactor = 1;
    /// The definition's size of the model.
    float scale = 1;
    bool stunned = false;
    /// Marked lit by the beam, a flash or a flare; the tile's own light does not count.
    bool markedLit = false;
    bool dying = false;
    /// Death shrink progress 0..1.
    float dieT = 0;
};

/// The pose and colours of one monster's model: it floats, shambles, gallops, scuttles or flutters, lunges
/// when it strikes, flinches when hit, shrinks when it dies, and shows the hit flash and the burn, stun,
/// frost and lit tints over its base colours. It moves the model under the monster, never the monster, and
/// writes colours through each part's renderer overrides, so no material is copied per monster.
class MonsterLook {
public:
    static inline const Color EliteColor{1, 0.78f, 0.3f, 1};
    static inline const Color BurnColor{1, 0.45f, 0.15f, 1};
    static inline const Color StunColor{1, 0.95f, 0.45f, 1};
    static inline const Color FrostColor{0.55f, 0.85f, 1, 1};
    static inline const Color LitColor{1, 0.93f, 0.7f, 1};
    static constexpr float EliteSize = 1.35f;
    static constexpr float BossSize = 2.4f;
    static constexpr float FlashSeconds = 0.08f;
    /// The pose's phase is drawn in 0..PhaseRange, so monsters side by side do not bob in step.
    static constexpr float PhaseRange = 10;

    /// Takes the model's root and parts (as built by the model builder) and finds its wings. The owner draws
    /// bobPhase.
    void Bind(SceneObject& visual, ModelParts modelParts);

    /// The per-frame pose and tint, while alive and while dying.
    void Update(float dt, const MonsterPoseInput& input);
    /// Every part's base colour, or the override for all; an elite's outline too.
    void ApplyColors(std::optional<Color> override = std::nullopt);
    /// Every part's base colour blended toward the tint by amount (clamped to 0..1).
    void ApplyTint(Color tint, float amount);

    void Strike() { lunge = 1; }
    /// Raised by damage; a crit or a heavy blow may pass more than 1.
    void Flinch(float amount) { hitKick = amount; }
    void Flash() { flashTimer = FlashSeconds; }
    void Burn(float seconds) { burnTimer = seconds; }

    bool elite = false;
    float sizeMul = 1;
    float bobPhase = 0;
    float moveBlend = 0;
    float walkPhase = 0;
    float lunge = 0;
    float hitKick = 0;
    float flashTimer = 0;
    float burnTimer = 0;
    bool colorDirty = false;

    const ModelParts& Parts() const { return parts; }
    SceneObject* Visual() const { return visual.Get(); }

private:
    struct AppliedTint {
        Color tint;
        float amount = 0;
        bool operator==(const AppliedTint&) const = default;
    };

    Handle<SceneObject> visual;
    Handle<SceneObject> wingL;
    Handle<SceneObject> wingR;
    ModelParts parts;
    /// The tint the parts were last given, so that a steady one is not written to every part each frame.
    std::optional<AppliedTint> shownTint;
};
