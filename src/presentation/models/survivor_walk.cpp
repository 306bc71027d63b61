/*
 * Animates a survivor from a few bones by turning them about the x axis with sine waves. OnStart
 * records the rest poses through FindBones. On a frame, OnUpdate moves the play clock on, eases
 * the walk share towards the moving flag, and lets Pose mix walk and breathing by that share. Pose
 * builds from the recorded rest, so nothing adds up over time.
 */
#include "presentation/models/survivor_walk.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::array<std::string_view, 7> BoneNames{"Hips",       "L_Thigh",    "R_Thigh", "Spine02",
                                                    "L_Upperarm", "R_Upperarm", "Head"};
const Vec3 Right{1, 0, 0};

// A zero that changed its sign is another angle, as it is to the bone.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameBits(Quat a, Quat b) {
    return SameBits(a.w, b.w) && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

}  // namespace

void SurvivorWalk::SetBool(std::string_view name, bool value) {
    if (name == MovingId) moving = value;
}

bool SurvivorWalk::GetBool(std::string_view name) const {
    return name == MovingId && moving;
}

void SurvivorWalk::Advance(float seconds) {
    // Negative seconds count as zero, so a caller cannot wind the clock back by passing them.
    playTime += std::max(0.0f, seconds) * speed;
}

void SurvivorWalk::OnStart() {
    FindBones();
}

void SurvivorWalk::FindBones() {
    found = true;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        SceneObject* bone = Owner().Name() == BoneNames[i] ? &Owner() : Owner().FindDeep(BoneNames[i]);
        if (bone == nullptr) continue;
        bones[i].bone = bone;
        bones[i].position = bone->LocalPosition();
        bones[i].rotation = bone->LocalRotation();
        // Forces the next turn to write the bone, whatever angle an earlier search left behind.
        bones[i].posed = false;
    }
}

void SurvivorWalk::OnUpdate() {
    const float dt = Time::Delta();
    Advance(dt);
    // At 6 shares per second, a full change between standing and walking takes a sixth of a
    // second.
    walkBlend = Math::MoveTowards(walkBlend, moving ? 1.0f : 0.0f, BlendRate * dt);
    Pose();
}

void SurvivorWalk::Pose() {
    if (!found) FindBones();
    const float t = playTime;
    const float stride = std::sin(StrideRate * t) * walkBlend;
    const float breath = std::sin(BreathRate * t) * (1 - walkBlend);
    // The absolute value lifts the hips twice per swing cycle; at a walk share of 1 the breath
    // term is zero.
    const float bob = std::abs(std::sin(StrideRate * t)) * HipBob * walkBlend + breath * BreathLift;
    const auto turn = [this](Bone which, float degrees) {
        Rest& rest = bones[which];
        SceneObject* bone = rest.bone.Get();
        if (bone == nullptr) return;
        // The same angle on a bone that nothing has bent since gives the pose it has.
        if (rest.posed && SameBits(degrees, rest.degrees) && SameBits(bone->LocalRotation(), rest.pose)) return;
        rest.posed = true;
        rest.degrees = degrees;
        // The angle goes on the rest rotation, not on the bone's current one, which may hold a
        // bend laid on top.
        rest.pose = rest.rotation * Math::AngleAxis(degrees, Right);
        bone->SetLocalRotation(rest.pose);
    };
    if (SceneObject* hips = bones[Hips].bone.Get()) hips->SetLocalPosition(bones[Hips].position + Vec3(0, bob, 0));
    turn(Hips, 0);
    turn(LeftThigh, LegSwing * stride);
    turn(RightThigh, -LegSwing * stride);
    // Arms swing against the legs on their side, as people walk.
    turn(LeftArm, -ArmSwing * stride);
    turn(RightArm, ArmSwing * stride);
    turn(Spine, breath * BreathTilt);
    turn(Head, 0);
}
