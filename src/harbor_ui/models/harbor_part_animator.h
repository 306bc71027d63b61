#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "harbor_ui/models/harbor_part_motion.h"

#include <functional>
#include <string_view>

class SceneObject;

/// Whether the building that owns a model is at work; empty for a model without an owner (the ship), whose
/// parts always run at full strength.
using HarborBusy = std::function<bool()>;

/// Brings a model part to life from its name, such as "Anim_Spin_Z_90" (motion, axis, number). Working
/// machinery (Spin, Shuttle, Plunge, Shake) runs only while the owner is busy and winds down over about
/// 1.25 s when it stops; the other motions run always. Everything stands still while game time does.
class HarborPartAnimator : public Component {
public:
    static constexpr std::string_view AnimPrefix = "Anim_";
    static constexpr std::string_view FxPrefix = "Fx_";

    /// Adds an animator to every part of the model (the root and inactive parts included) named for a motion,
    /// and an effect emitter to every part named for an effect. Names that do not read whole are ignored.
    static void AttachAll(SceneObject& root, const HarborBusy& owner);

    /// Takes the part's current local pose as the rest pose. The axis is x for "X", y for "Y", else z.
    void Init(HarborBusy building, HarborPartMotion m, std::string_view axisName, float value);

    HarborPartMotion Motion() const { return motion; }
    Vec3 Axis() const { return axis; }
    float Param() const { return param; }
    float Ramp() const { return ramp; }
    float Size() const { return size; }
    Vec3 BasePosition() const { return basePosition; }
    Quat BaseRotation() const { return baseRotation; }
    Vec3 BaseScale() const { return baseScale; }

private:
    void OnUpdate() override;
    bool Working() const;

    HarborBusy owner;
    HarborPartMotion motion = HarborPartMotion::Spin;
    Vec3 axis{0, 0, 1};
    float param = 0;
    float ramp = 1;
    float angle = 0;
    float phase = 0;
    float size = 0.1f;
    Vec3 basePosition{0};
    Vec3 baseScale{1};
    Quat baseRotation{1, 0, 0, 0};
};
