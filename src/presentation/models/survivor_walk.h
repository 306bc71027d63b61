#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <array>
#include <string_view>

class SceneObject;

/// The motions of a survivor model of rigid parts: a walk while the bool "Moving" is set (legs and arms
/// swing in opposition, the hips bob), and breathing while it stands. It poses the bones "Hips",
/// "L_Thigh", "R_Thigh", "Spine02", "L_Upperarm", "R_Upperarm" and "Head" from their rest poses on every
/// frame, also while the game is paused, so a bend that the survivor lays on top afterwards never piles
/// up. A bone the model lacks is skipped.
class SurvivorWalk : public Component {
public:
    static constexpr std::string_view MovingId = "Moving";
    /// Steps per second of one leg at speed 1.
    static constexpr float StrideRate = 9;
    static constexpr float LegSwing = 32;
    static constexpr float ArmSwing = 26;
    static constexpr float HipBob = 0.018f;
    static constexpr float BreathRate = 2;
    static constexpr float BreathLift = 0.004f;
    static constexpr float BreathTilt = 1.5f;
    /// How fast the walk fades in and out, in shares per second.
    static constexpr float BlendRate = 6;

    /// Play speed; survivors are given a little more or less so they do not move in step.
    float speed = 1;

    /// Only "Moving" is known; other names are ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Moves the motion on by that many seconds without waiting for frames.
    void Advance(float seconds);
    float PlayTime() const { return playTime; }
    /// The share of the walk in the pose, 0 standing to 1 walking.
    float WalkBlend() const { return walkBlend; }

private:
    enum Bone { Hips, LeftThigh, RightThigh, Spine, LeftArm, RightArm, Head, BoneCount };

    void OnStart() override;
    void OnUpdate() override;
    void FindBones();
    void Pose();

    struct Rest {
        Handle<SceneObject> bone;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        // The turn last laid on the rest, and the pose it gave: most bones of a standing survivor, and the
        // hips and head of a walking one, keep their angle from frame to frame.
        bool posed = false;
        float degrees = 0;
        Quat pose{1, 0, 0, 0};
    };

    std::array<Rest, BoneCount> bones{};
    bool found = false;
    bool moving = false;
    float walkBlend = 0;
    float playTime = 0;
};
