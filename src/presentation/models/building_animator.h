#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>

class BuildingStatus;

/// The squash and stretch of a building's model: a pop-in when placed, breathing while its building works,
/// short squash, punch and shake pulses on demand, and a collapse when it is destroyed. It sits on the
/// building's root and, once started, owns that object's local position, rotation and scale, rebuilding them
/// late in every frame from the pose the object had when it started. Everything runs on scaled time, so a
/// paused game holds every pulse where it is.
class BuildingAnimator : public Component {
public:
    float breathAmount = 0.015f;
    /// Radians per second of scaled game time.
    float breathSpeed = 1.6f;
    float popDuration = 0.35f;

    /// Binds the building that drives breathing (none for harbor buildings), measures the model at full size
    /// and shrinks it to nothing for the pop-in.
    void Init(BuildingStatus* owner);
    /// Shows the model at full size at once, without the pop-in.
    void SkipPop();
    void Squash();
    void Shake();
    /// A weaker punch never cuts a stronger running one short.
    void Punch(float amount);
    /// Tips and sinks the model over 0.7 s, then disables itself and calls done once. Ignored while
    /// already collapsing, so the first callback stays.
    void Collapse(std::function<void()> done);

    /// The model's height above the object's pivot, for health bars, labels and effects.
    float Height() const { return height; }
    /// The highest top of the model's renderers above the object, at least 0.2; 1 without renderers.
    float MeasureHeight() const;
    bool Collapsing() const { return collapsing; }
    /// Takes the object's pose now as the one every pulse is built on, as the start would. A building put
    /// back from a checkpoint takes it at once, before the rising island moves it.
    void TakeBasePose();

    /// Overshoots to about 1.1 before settling at 1.
    static float EaseOutBack(float x);

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Handle<BuildingStatus> building;
    float height = 1;
    Vec3 basePosition{0};
    Quat baseRotation{1, 0, 0, 0};
    bool started = false;
    float phase = 0;
    float popT = 0;
    float squashT = 1;
    float shakeT = 1;
    float punchT = 1;
    float punchAmp = 0;
    bool collapsing = false;
    float collapseT = 0;
    Vec3 tiltAxis{1, 0, 0};
    std::function<void()> onCollapsed;
};
