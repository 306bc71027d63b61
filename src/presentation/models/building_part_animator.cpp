/*
 * Brings single parts of a building model to life: an object named with the prefix and a motion's
 * name gets an animator for that motion. Attaching walks the objects below the root, and Init then
 * records the part's resting pose and measures it. Each late update works out an offset, a turn
 * and a scale for the part's motion and applies them to that resting pose, so errors don't build
 * up. A random phase keeps equal parts out of step. Frames without elapsed time, or without a
 * building, leave the part as it stands.
 */
#include "presentation/models/building_part_animator.h"

#include "engine/core/noise.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/models/building_status.h"
#include "presentation/models/model_services.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The position in this list is the enum's value: lookups cast between the two in both directions,
// so the order here must match the enum.
constexpr std::array<std::string_view, PartMotionCount> MotionNames{"Chop", "Hoist",   "Float",
                                                                    "Glow", "Flicker", "Swing"};

constexpr float PhaseRange = 10;
constexpr float MeshlessHalfSize = 0.05f;
constexpr float MinHeight = 0.01f;
constexpr float Pi = 3.14159265f;

constexpr float ChopCycle = 1.8f;
constexpr float ChopLiftEnd = 1.2f;
constexpr float ChopStrike = 0.15f;
constexpr float ChopLift = 55;
constexpr float ChopProbe = 10;

constexpr float HoistPeriod = 3.5f;
constexpr float HoistReach = 0.6f;
constexpr float HoistRate = 0.8f;

constexpr float SwingSettle = 0.6f;
constexpr float SwingIdle = 3;
constexpr float SwingKickAngle = 25;

constexpr float GlowStrength = 2.5f;
constexpr float UnlitShare = 0.25f;

// Goes on into the children whether or not the object matched, so an animated part may hold
// further animated parts.
void Collect(SceneObject& object, BuildingStatus* status) {
    const std::string& name = object.Name();
    if (name.starts_with(BuildingPartAnimator::Prefix))
        if (std::optional<PartMotion> m =
                PartMotionNamed(std::string_view(name).substr(BuildingPartAnimator::Prefix.size())))
            object.AddComponent<BuildingPartAnimator>().Init(status, *m);
    for (const auto& child : object.Children()) Collect(*child, status);
}

}  // namespace

std::optional<PartMotion> PartMotionNamed(std::string_view name) {
    // The whole rest of the name must match, capitals included: "Chop" is found, while "chop" or
    // "Chop2" gives nothing and the part stays still.
    for (int i = 0; i < PartMotionCount; ++i)
        if (MotionNames[static_cast<std::size_t>(i)] == name) return static_cast<PartMotion>(i);
    return std::nullopt;
}

std::string_view NameOf(PartMotion motion) {
    return MotionNames[static_cast<std::size_t>(motion)];
}

void BuildingPartAnimator::AttachAll(BuildingStatus* status) {
    if (status != nullptr) AttachAll(status->Owner(), status);
}

void BuildingPartAnimator::AttachAll(SceneObject& root, BuildingStatus* status) {
    // Starts with the children, so the root is never animated, even if its own name matches.
    for (const auto& child : root.Children()) Collect(*child, status);
}

void BuildingPartAnimator::Init(BuildingStatus* status, PartMotion m) {
    building = status;
    motion = m;
    SceneObject& self = Owner();
    // The resting pose has to be read before the first update, since later poses are built on it.
    basePosition = self.LocalPosition();
    baseRotation = self.LocalRotation();
    baseScale = self.LocalScale();
    const float draw = Random::Value();
    phase = draw * PhaseRange;
    rend = self.GetComponent<MeshRenderer>();

    Vec3 c(0);
    Vec3 e(MeshlessHalfSize);
    if (MeshRenderer* r = rend.Get(); r != nullptr && r->mesh) {
        c = r->mesh->GetBounds().Center();
        e = r->mesh->GetBounds().Extents();
    }
    const Vec3 o = baseRotation * (c * baseScale);
    const Vec3 s = baseRotation * (2.0f * e * baseScale);
    // The size is turned with the part, so one laid over by 90 degrees about X is measured by its
    // Z size. The turn can make the value negative, hence the absolute value.
    height = std::max(std::fabs(s.y), MinHeight);

    if (motion == PartMotion::Chop) {
        Vec3 h(o.x, 0, o.z);
        // A mesh centred above or on its pivot has no sideways direction, and normalizing a zero
        // vector would fail, so Z stands in.
        if (h.x * h.x + h.z * h.z < 0.000001f) h = Vec3(0, 0, 1);
        h = Math::Normalize(h);
        chopAxis = Math::Normalize(glm::cross(Vec3(0, 1, 0), h));
        // A small trial turn shows which way the axis works. If it lowers the mesh's centre the
        // axis is reversed, so that a positive chop angle lifts.
        if ((Math::AngleAxis(ChopProbe, chopAxis) * o).y < o.y) chopAxis = -chopAxis;
    }
}

// One cycle lasts 1.8 seconds: a lift of 1.2 that slows toward 55, a strike of 0.15 that speeds up
// toward 0, then a rest. The angle is 41.25 both at 0.6 seconds and halfway through the strike.
float BuildingPartAnimator::ChopAngle(float dt, bool active) {
    if (!active) {
        chopClock = 0;
        // Marked as done, so starting work again throws no chips before an axe stroke has been
        // lifted.
        chopImpactDone = true;
        return 0;
    }
    chopClock = std::fmod(chopClock + dt, ChopCycle);
    if (chopClock < ChopLiftEnd) {
        chopImpactDone = false;
        const float b = 1 - chopClock / ChopLiftEnd;
        return ChopLift * (1 - b * b);
    }
    if (chopClock < ChopLiftEnd + ChopStrike) {
        const float b = (chopClock - ChopLiftEnd) / ChopStrike;
        return ChopLift * (1 - b * b);
    }
    // The lift clears the flag and the first frame of the rest sets it, giving one burst per
    // stroke even when a long frame jumps over the strike.
    if (!chopImpactDone) {
        chopImpactDone = true;
        const BuildingStatus* status = building.Get();
        ModelServices::Burst(BuildingEffect::WoodChips, Owner().Position(),
                             status != nullptr ? status->DustMaterial() : nullptr);
    }
    return 0;
}

void BuildingPartAnimator::UpdateGlow(bool dead) {
    MeshRenderer* r = rend.Get();
    if (r == nullptr) return;
    Color color(0, 0, 0, 1);
    if (!dead) {
        const BuildingStatus* status = building.Get();
        const float night = status != nullptr ? status->NightBlend() : 0;
        const std::optional<bool> tileLit = status != nullptr ? status->TileLit() : std::nullopt;
        // An unlit tile, or one whose state is unknown, glows at a quarter of the strength. At
        // full night with the noise at 0.5 that is 0.625 against 2.5.
        const float lit = tileLit.value_or(false) ? 1.0f : UnlitShare;
        const float n = Noise::Perlin(2 * Time::Now(), phase);
        color = WindowLight * (night * lit * GlowStrength * (0.9f + 0.2f * n));
    }
    // An override of this one property, so the renderer's other colours stay as they are.
    r->SetColor("_EmissionColor", color);
}

void BuildingPartAnimator::OnLateUpdate() {
    const float dt = Time::Delta();
    const BuildingStatus* status = building.Get();
    if (dt <= 0 || status == nullptr) return;
    const bool dead = status->IsDead();
    const bool working = status->IsWorking();
    const float t = Time::Now() + phase;
    SceneObject& self = Owner();

    Vec3 offset(0);
    Quat q(1, 0, 0, 0);
    Vec3 scale(1);
    switch (motion) {
    case PartMotion::Chop: q = Math::AngleAxis(ChopAngle(dt, working && !dead), chopAxis); break;
    case PartMotion::Hoist: {
        // While working the target swings between 0 and 1; otherwise it is 0, and a fully raised
        // load sinks in 1.25 seconds.
        const float target = working && !dead ? 0.5f + 0.5f * std::sin(2 * Pi * t / HoistPeriod) : 0.0f;
        const float reach = std::max(HoistReach * height, 0.01f);
        // The level is read back from the part's present position, so the motion carries on from
        // there without a jump when work starts or stops.
        float level = (self.LocalPosition().y - basePosition.y) / reach;
        level = Math::MoveTowards(level, target, HoistRate * dt);
        offset.y = HoistReach * height * level;
        break;
    }
    case PartMotion::Float:
        offset.y = 0.08f * height * std::sin(1.6f * t);
        q = Math::Euler(3 * std::sin(0.9f * t), 0, 4 * std::sin(1.2f * t));
        break;
    case PartMotion::Glow: UpdateGlow(dead); break;
    case PartMotion::Flicker: {
        const float d = Noise::Perlin(3 * t, phase) - 0.5f;
        // Width shrinks as height grows: a noise offset of 0.2 gives 0.98 across and 1.06 up.
        scale = Vec3(1 - 0.1f * d, 1 + 0.3f * d, 1 - 0.1f * d);
        if (dead) scale *= 0.01f;
        q = Math::Euler(4 * std::sin(2.3f * t), 0, 4 * std::sin(1.7f * t));
        break;
    }
    case PartMotion::Swing: {
        swingKick = Math::MoveTowards(swingKick, 0, SwingSettle * dt);
        // The kick counts squared, so it dies away smoothly: at half strength its swing is at most
        // 6.25 instead of 25. A kick of 1 is gone after about 1.7 seconds.
        const float angle = SwingIdle * std::sin(1.3f * t) + SwingKickAngle * std::sin(7 * t) * swingKick * swingKick;
        q = Math::AngleAxis(angle, Vec3(1, 0, 0));
        break;
    }
    }
    self.SetLocalPosition(basePosition + offset);
    // The motion's turn comes on the left, so it acts about the parent's axes however the part
    // itself is turned.
    self.SetLocalRotation(q * baseRotation);
    self.SetLocalScale(baseScale * scale);
}
