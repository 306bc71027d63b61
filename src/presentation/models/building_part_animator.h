#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "presentation/models/part_motion.h"

#include <string_view>

class BuildingStatus;
class MeshRenderer;
class SceneObject;

/// Moves one marked part of a building's model: an axe that chops, a load that is hoisted, a float that
/// bobs, a window that glows at night, a flame that flickers, a bell that sways. Parts are marked by name
/// ("Anim_Chop" and so on) and moved late in each frame relative to the pose they had when attached, on
/// scaled time. Most motions run only while the building works and stop when it is destroyed.
class BuildingPartAnimator : public Component {
public:
    static constexpr std::string_view Prefix = "Anim_";
    static inline const Color WindowLight{1, 0.72f, 0.35f, 1};

    /// Gives every object under the building's object (inactive ones too) whose name is the prefix followed
    /// exactly by a motion's name its own animator. Nothing without a building.
    static void AttachAll(BuildingStatus* owner);
    /// The same, for the parts under a given object that follow the building.
    static void AttachAll(SceneObject& root, BuildingStatus* owner);

    /// Remembers the part's pose and size; a part without a mesh counts as a 0.1 cube.
    void Init(BuildingStatus* owner, PartMotion m);
    /// The bell swings hard, then settles.
    void Kick() { swingKick = 1; }

    PartMotion Motion() const { return motion; }
    float PartHeight() const { return height; }
    Vec3 ChopAxis() const { return chopAxis; }

private:
    void OnLateUpdate() override;
    float ChopAngle(float dt, bool active);
    void UpdateGlow(bool dead);

    PartMotion motion = PartMotion::Float;
    Handle<BuildingStatus> building;
    Vec3 basePosition{0};
    Quat baseRotation{1, 0, 0, 0};
    Vec3 baseScale{1};
    float height = 0.1f;
    float phase = 0;
    Vec3 chopAxis{1, 0, 0};
    float chopClock = 0;
    bool chopImpactDone = true;
    float swingKick = 0;
    Handle<MeshRenderer> rend;
};
