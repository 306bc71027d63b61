/*
 * Moves named model parts around a stored rest pose. AttachAll walks the tree and adds a component
 * wherever a name parses, and Init records the pose, a random phase and the part's size. Each
 * update then works out the whole pose afresh from the rest pose, so nothing drifts, but any other
 * code that writes the part's local pose is overwritten. Only the ramp and the turning angle carry
 * over from frame to frame.
 */
#include "harbor_ui/models/harbor_part_animator.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "harbor_ui/models/harbor_part_fx.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {
// About 1.25 s from full strength to still.
constexpr float RampRate = 0.8f;
constexpr float MaxPhase = 10;
constexpr float NoMeshSize = 0.1f;
constexpr float Percent = 0.01f;
constexpr float ShuttleRate = 0.7f;
constexpr float ShuttleDwell = 0.6f;
constexpr float SwingRate = 1.6f;
constexpr float PlungeRate = 3.2f;
constexpr float HoverBobRate = 1.4f;
constexpr float HoverBobShare = 0.035f;
constexpr float ShakeRateX = 31;
constexpr float ShakeRateZ = 37;
constexpr float ShakeSwellRate = 2.4f;
constexpr float ShakeSwell = 0.015f;
constexpr float FlowRate = 7;
constexpr float BillowRate = 1.5f;

// Empty pieces are kept, so "Anim__X_9" still gives four, with the second one empty, and positions
// never shift. The pieces are views into the name and must not outlive it.
std::vector<std::string_view> Split(std::string_view name) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = name.find('_', start);
        pieces.push_back(name.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return pieces;
        start = cut + 1;
    }
}

// The whole text must be one finite number: "1.5" reads, while an empty text, "1.5a" and "inf" do
// not.
std::optional<float> ReadNumber(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void Visit(SceneObject& part, const HarborBusy& owner) {
    const std::string_view name = part.Name();
    if (name.starts_with(HarborPartAnimator::AnimPrefix)) {
        const auto pieces = Split(name);
        // Pieces after the fourth are ignored, so "Anim_Spin_Z_90_left" also spins at 90.
        if (pieces.size() >= 4)
            if (auto motion = ParseHarborPartMotion(pieces[1]))
                if (auto value = ReadNumber(pieces[3]))
                    part.AddComponent<HarborPartAnimator>().Init(owner, *motion, pieces[2], *value);
    } else if (name.starts_with(HarborPartAnimator::FxPrefix)) {
        const auto pieces = Split(name);
        if (pieces.size() >= 2)
            if (auto fx = ParseHarborFx(pieces[1])) part.AddComponent<HarborPartFx>().Init(owner, *fx);
    }
    // The list may not change under the loop: the components above go on the part, not among its children.
    for (const auto& child : part.Children()) Visit(*child, owner);
}
}  // namespace

void HarborPartAnimator::AttachAll(SceneObject& root, const HarborBusy& owner) {
    Visit(root, owner);
}

void HarborPartAnimator::Init(HarborBusy building, HarborPartMotion m, std::string_view axisName, float value) {
    owner = std::move(building);
    motion = m;
    param = value;
    axis = axisName == "X" ? Vec3(1, 0, 0) : axisName == "Y" ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    SceneObject& part = Owner();
    basePosition = part.LocalPosition();
    baseRotation = part.LocalRotation();
    baseScale = part.LocalScale();
    // A random shift in time keeps parts with the same motion out of step.
    phase = Random::Range(0.0f, MaxPhase);
    const auto* renderer = part.GetComponent<MeshRenderer>();
    // The size is the diagonal of the mesh's bounds at rest scale. Strokes are given as a
    // percentage of it, so one number suits small and large parts alike.
    size = renderer != nullptr && renderer->mesh
               ? glm::length((renderer->mesh->GetBounds().max - renderer->mesh->GetBounds().min) * baseScale)
               : NoMeshSize;
    ramp = 1;
}

bool HarborPartAnimator::Working() const {
    switch (motion) {
    case HarborPartMotion::Spin:
    case HarborPartMotion::Shuttle:
    case HarborPartMotion::Plunge:
    case HarborPartMotion::Shake: return !owner || owner();
    default: return true;
    }
}

void HarborPartAnimator::OnUpdate() {
    const float dt = Time::Delta();
    if (dt <= 0) return;
    ramp = Math::MoveTowards(ramp, Working() ? 1.0f : 0.0f, RampRate * dt);
    const float t = Time::Now() + phase;
    const float p = param;
    Vec3 offset(0);
    Quat turn(1, 0, 0, 0);
    Vec3 scale(1);
    switch (motion) {
    case HarborPartMotion::Spin:
        // The angle is added up frame by frame instead of being taken from the clock, so a falling
        // ramp slows the turn smoothly and it resumes where it stopped.
        angle = std::fmod(angle + dt * p * ramp, 360.0f);
        turn = Math::AngleAxis(angle, axis);
        break;
    case HarborPartMotion::Swing: turn = Math::AngleAxis(std::sin(SwingRate * t) * p, axis); break;
    case HarborPartMotion::Flap:
        // The two weights add up to 1, so the flap never passes the named number of degrees.
        turn = Math::AngleAxis((0.6f * std::sin(5 * t) + 0.4f * std::sin(8.3f * t)) * p, axis);
        break;
    case HarborPartMotion::Shuttle: {
        // The sign is taken off and put back because a fractional power of a negative number is
        // not a number. The exponent below 1 makes the part linger at both ends: a sine of 0.5
        // becomes about 0.66 and puts the part at 0.83 of its stroke.
        const float s = std::sin(ShuttleRate * t);
        const float sign = s > 0 ? 1.0f : s < 0 ? -1.0f : 0.0f;
        offset = axis * (ramp * (0.5f + 0.5f * sign * std::pow(std::abs(s), ShuttleDwell)) * size * p * Percent);
        break;
    }
    case HarborPartMotion::Plunge:
        offset = axis * (ramp * (0.5f + 0.5f * std::sin(PlungeRate * t)) * size * p * Percent);
        break;
    case HarborPartMotion::Hover:
        angle = std::fmod(angle + dt * p, 360.0f);
        turn = Math::AngleAxis(angle, axis);
        offset = Vec3(0, 1, 0) * (std::sin(HoverBobRate * t) * size * HoverBobShare);
        break;
    case HarborPartMotion::Shake:
        turn = Math::Euler(Vec3(std::sin(ShakeRateX * t) * p * ramp, 0, std::sin(ShakeRateZ * t) * p * ramp));
        scale = Vec3(1 + ShakeSwell * std::sin(ShakeSwellRate * t) * ramp);
        break;
    case HarborPartMotion::Sway:
        // These weights add up to 1.3, so a sway of 8 can reach almost 10.4 degrees.
        turn = Math::AngleAxis((std::sin(0.9f * t) + 0.3f * std::sin(2.1f * t)) * p, axis);
        break;
    case HarborPartMotion::Flow: scale = Vec3(1) + axis * (std::sin(FlowRate * t) * p * Percent); break;
    case HarborPartMotion::Billow: scale = Vec3(1) + axis * (std::sin(BillowRate * t) * p * Percent); break;
    }
    SceneObject& part = Owner();
    // The offset is turned by the rest rotation, so a part that was placed at an angle slides
    // along its own axis, not its parent's.
    part.SetLocalPosition(basePosition + baseRotation * offset);
    part.SetLocalRotation(baseRotation * turn);
    part.SetLocalScale(scale * baseScale);
}
