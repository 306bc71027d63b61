/*
 * Turns a monster's state into a local pose and a colour each frame. Strike, Flinch, Flash and
 * Burn only set values, which Update lets run down while it adds them on top of the gait. Bind
 * must come first, since without a model Update returns before any timer moves. Tinted frames set
 * colorDirty, which makes the first untinted frame put the base colours back.
 */
#include "presentation/models/monster_look.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Pi = 3.14159265f;
constexpr float BlendRate = 4;
// Units per second: a strike set to 1 has settled after 0.2 seconds, a flinch of 1 after about
// 0.17.
constexpr float LungeSettle = 5;
constexpr float KickSettle = 6;
constexpr float EliteOutlineWidth = 3.2f;
constexpr float FlinchSquash = 0.22f;
constexpr float FrostBelow = 0.8f;
constexpr float FrostShare = 0.45f;
constexpr float LitShare = 0.3f;

// Built anew each frame from the gait, so nothing adds up over time. Pitch and roll are in
// degrees.
struct Pose {
    float ox = 0;
    float oy = 0;
    float pitch = 0;
    float roll = 0;
    Vec3 s{1};
};

}  // namespace

void MonsterLook::Bind(SceneObject& root, ModelParts modelParts) {
    visual = &root;
    parts = std::move(modelParts);
    wingL = root.FindDeep("WingL");
    wingR = root.FindDeep("WingR");
    // The new parts have not been given any tint, so the remembered one must not suppress the
    // first write.
    shownTint.reset();
}

void MonsterLook::ApplyColors(std::optional<Color> override) {
    // The base colours are about to be overwritten; if the old tint stayed remembered, ApplyTint
    // would skip it after a flash and leave the parts white.
    shownTint.reset();
    const float now = Time::Now();
    for (const ModelPart& part : parts) {
        MeshRenderer* r = part.renderer.Get();
        if (r == nullptr) continue;
        if (elite) {
            r->SetFloat("_OutlineWidth", EliteOutlineWidth);
            // Pulses between 1.1 and 2.1 times the elite colour.
            r->SetColor("_OutlineColor", EliteColor * (1.6f + 0.5f * std::sin(6 * now)));
        }
        r->SetColor("_BaseColor", override.value_or(part.color));
    }
}

void MonsterLook::ApplyTint(Color tint, float amount) {
    const float a = Math::Clamp01(amount);
    // The frost and lit tints hold still for as long as they last; the parts already show them.
    const AppliedTint wanted{tint, a};
    if (shownTint == wanted) return;
    shownTint = wanted;
    for (const ModelPart& part : parts)
        if (MeshRenderer* r = part.renderer.Get()) r->SetColor("_BaseColor", part.color + (tint - part.color) * a);
}

void MonsterLook::Update(float dt, const MonsterPoseInput& in) {
    SceneObject* root = visual.Get();
    if (root == nullptr) return;
    moveBlend = Math::MoveTowards(moveBlend, in.moving ? 1.0f : 0.0f, BlendRate * dt);
    lunge = Math::MoveTowards(lunge, 0, LungeSettle * dt);
    hitKick = Math::MoveTowards(hitKick, 0, KickSettle * dt);

    const float now = Time::Now();
    const float t = now + bobPhase;
    const float m = moveBlend;
    // The distance covered this frame. Driving the walk phase by it makes a slowed monster step
    // more slowly; the phase also advances while standing, but moveBlend fades the steps out.
    const float step = in.moveSpeed * dt * in.slowFactor;
    Pose p;
    switch (in.gait) {
    case MonsterGait::Float:
        p.oy = 0.18f + 0.08f * std::sin(3 * t);
        p.roll = 6 * std::sin(2 * t);
        p.pitch = 12 * m;
        p.s.y = 1 + 0.06f * std::sin(6 * t);
        break;
    case MonsterGait::Shamble: {
        walkPhase += 2.2f * step;
        const float w = std::sin(2 * Pi * walkPhase);
        p.pitch = 10 * m;
        p.roll = 8 * m * w;
        // The absolute value lifts the body twice per cycle, once for each sideways lean.
        p.oy = 0.05f * m * std::fabs(w);
        p.s.y = 1 + 0.02f * std::sin(2 * t);
        break;
    }
    case MonsterGait::Gallop: {
        walkPhase += 1.4f * step;
        const float w = std::sin(2 * Pi * walkPhase);
        // Runs at twice the stride's rate: at phase 0 the body is low and squashed to 0.92 of its
        // height, at phase 0.25 it is at the top of the hop and stretched to 1.08.
        const float c = std::cos(4 * Pi * walkPhase);
        p.pitch = 10 * m * w;
        p.oy = 0.1f * m * std::fabs(w);
        const float k = 0.08f * m * c;
        p.s = Vec3(1 + 0.5f * k, 1 - k, 1 + 0.5f * k);
        break;
    }
    case MonsterGait::Scuttle: {
        walkPhase += 4 * step;
        const float w = std::sin(2 * Pi * walkPhase);
        p.ox = 0.05f * m * w;
        p.oy = 0.015f * std::sin(2.5f * t) + 0.04f * m * std::fabs(std::sin(4 * Pi * walkPhase));
        p.roll = 7 * m * w;
        p.s.y = 1 + 0.03f * std::sin(2.5f * t);
        break;
    }
    case MonsterGait::Flutter: {
        const float f = std::sin(16 * t);
        p.oy = 0.18f * std::sin(2.3f * t) + 0.05f * std::sin(5.1f * t);
        p.roll = 12 * std::sin(1.7f * t);
        p.pitch = 8 * m;
        SceneObject* left = wingL.Get();
        SceneObject* right = wingR.Get();
        // Both wings are needed for the mirrored beat; otherwise the whole body pulses in its
        // place.
        if (left != nullptr && right != nullptr) {
            left->SetLocalEuler({0, 0, 40 * f});
            right->SetLocalEuler({0, 0, -40 * f});
        } else {
            p.s.x = 1 + 0.15f * f;
            p.s.y = 1 - 0.08f * f;
        }
        break;
    }
    }

    // Applied on top of the gait: halfway through, the model is 0.15 lower, rolled 30 degrees
    // further and half its size.
    if (in.dying) {
        const float k = Math::Clamp01(in.dieT);
        p.oy -= 0.3f * k;
        p.roll += 60 * k;
        p.s *= 1 - k;
    }

    // The squash is capped but the push below is not: a flinch of 1.5 squashes like 1, yet throws
    // the model back 0.12 instead of 0.08.
    const float q = FlinchSquash * Math::Clamp01(hitKick);
    root->SetLocalPosition({p.ox, p.oy, 0.25f * lunge - 0.08f * hitKick});
    root->SetLocalEuler({p.pitch + 15 * lunge - 10 * hitKick, 0, p.roll});
    root->SetLocalScale(Vec3(p.s.x * (1 + q), p.s.y * (1 - q), p.s.z * (1 + q)) * in.scale * sizeMul);

    // Keeps an elite's outline pulsing by forcing a colour write on each untinted frame.
    if (elite) colorDirty = true;
    // Counts down before the choice below, so a burn keeps running out while the flash covers it.
    burnTimer -= dt;
    // One effect shows at a time, in this order: flash, burn, stun, frost, lit. With frames of
    // 0.05 seconds a flash of 0.08 lasts two of them.
    if (flashTimer > 0) {
        flashTimer -= dt;
        ApplyColors(Color(1));
    } else if (burnTimer > 0) {
        ApplyTint(BurnColor, 0.55f + 0.25f * std::sin(30 * now + bobPhase));
    } else if (in.stunned) {
        ApplyTint(StunColor, 0.45f + 0.2f * std::sin(18 * now));
    } else if (in.slowFactor < FrostBelow) {
        ApplyTint(FrostColor, FrostShare);
    } else if (in.markedLit) {
        ApplyTint(LitColor, LitShare);
    } else {
        if (colorDirty) {
            ApplyColors();
            colorDirty = false;
        }
        // Returns past the line that marks the colours dirty, so a plain monster at rest writes no
        // colours.
        return;
    }
    colorDirty = true;
}
