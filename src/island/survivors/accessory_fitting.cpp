/*
 * Makes each accessory of a survivor's look, works out where it sits and hangs it on the matching
 * bone. Attach runs the loop: it creates the instance, finds the bone, measures the height, asks
 * Fit for a world pose and then parents the item. Fit itself touches no scene object; it takes
 * only the position from the bone and the directions from the survivor.
 */
#include "island/survivors/accessory_fitting.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "island/survivors/survivor_accessory.h"
#include "island/survivors/survivor_look.h"

namespace {

// Offsets from the bones, in world units, that sit the items on the body's surface rather than inside it.
constexpr float PackBehind = 0.075f;
constexpr float PackBelow = 0.06f;
constexpr float ScarfBelow = 0.035f;
constexpr float ScarfAhead = 0.01f;
/// A right-hand item tips forward a little, as if held out.
constexpr float HeldPitch = 20;
/// How much of a right-hand item's height lies below the grip.
constexpr float RightGrip = 0.3f;
/// A left-hand item hangs from the hand.
constexpr float LeftHang = 0.95f;

const Vec3 Vertical{0, 1, 0};

const char* BoneOf(AccessorySlot slot) {
    switch (slot) {
    case AccessorySlot::Head: return "Head";
    case AccessorySlot::Back: return "Spine02";
    case AccessorySlot::Neck: return "NeckTwist01";
    case AccessorySlot::RightHand: return "R_Hand";
    case AccessorySlot::LeftHand: return "L_Hand";
    }
    return "";
}

// A rig without the neck bone wears its scarf on the upper spine; the other slots have no
// substitute.
SceneObject* FindSlotBone(SceneObject& modelRoot, AccessorySlot slot) {
    SceneObject* bone = SurvivorLook::FindBone(modelRoot, BoneOf(slot));
    if (bone == nullptr && slot == AccessorySlot::Neck) bone = SurvivorLook::FindBone(modelRoot, "Spine02");
    return bone;
}

}  // namespace

AccessoryPose AccessoryFitting::Fit(const SurvivorAccessory& item, Vec3 bone, Vec3 forward, Vec3 up, float headTop,
                                    float itemHeight) {
    const Quat base = Math::LookRotation(forward, up);
    // Multiplied on the right of the base rotation, so the item turns about its own vertical
    // before it is turned to face with the survivor.
    const Quat yaw = Math::AngleAxis(item.yaw, Vertical);
    switch (item.slot) {
    // With the head top at 0.6, an item 0.2 high and a headSink of 0.25, the origin lies at 0.55.
    case AccessorySlot::Head: return {Vec3(bone.x, headTop - itemHeight * item.headSink, bone.z), base * yaw};
    case AccessorySlot::Back:
        return {bone - forward * PackBehind - up * PackBelow, Math::LookRotation(-forward, up) * yaw};
    case AccessorySlot::Neck: return {bone - up * ScarfBelow + forward * ScarfAhead, base * yaw};
    case AccessorySlot::RightHand: {
        const Quat held = base * (yaw * Math::AngleAxis(HeldPitch, Vec3(1, 0, 0)));
        // Shifts along the item's own tilted axis, so the bone stays on the item's line: one 0.5
        // high moves down by 0.15.
        return {bone - (held * Vertical) * (itemHeight * RightGrip), held};
    }
    case AccessorySlot::LeftHand: return {bone - up * (itemHeight * LeftHang), base * yaw};
    }
    return {bone, base};
}

std::vector<std::string> AccessoryFitting::Attach(const SceneObject& survivor, SceneObject& modelRoot,
                                                  const SurvivorLook& look, float headTop, const Models& models) {
    std::vector<std::string> attached;
    if (!models.instantiate) return attached;
    const Vec3 forward = survivor.Forward();
    const Vec3 up = survivor.Up();
    for (const SurvivorAccessory* item : look.accessories) {
        SceneObject* instance = models.instantiate(*item);
        if (instance == nullptr) continue;
        SceneObject* bone = FindSlotBone(modelRoot, item->slot);
        if (bone == nullptr) {
            World::DestroyNow(*instance);
            continue;
        }
        // Without a height function the height counts as 0, and the offsets that scale with it
        // vanish.
        const float height = models.height ? models.height(*instance) : 0.0f;
        const AccessoryPose pose = Fit(*item, bone->Position(), forward, up, headTop, height);
        instance->SetName(item->id);
        instance->SetPosition(pose.position);
        instance->SetRotation(pose.rotation);
        // Parented last: the pose above is a world pose, and the flag keeps it under the bone.
        instance->SetParent(bone, true);
        attached.push_back(item->id);
    }
    return attached;
}
