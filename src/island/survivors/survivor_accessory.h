#pragma once

#include "island/survivors/accessory_slot.h"

#include <string>
#include <vector>

/// One wearable item of the survivor catalog.
struct SurvivorAccessory {
    /// Becomes the name of the attached object and is listed among the survivor's accessories.
    std::string id;
    /// Resource path of the item's model; an entry without one is never worn.
    std::string model;
    AccessorySlot slot = AccessorySlot::Head;
    /// Bearers of any of these traits always wear it.
    std::vector<std::string> traitIds;
    /// Chance to wear it without such a trait.
    float randomChance = 0.15f;
    /// For hats: how far it sinks into the head, as a share of its own height.
    float headSink = 0.45f;
    /// Extra turn about the vertical axis, in degrees, for models whose front does not face forward.
    float yaw = 0;

    bool HasModel() const { return !model.empty(); }

    template <typename Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("model", model);
        f("slot", slot);
        f.Ref("traitIds", traitIds, "survivor_traits");
        f("randomChance", randomChance);
        f("headSink", headSink);
        f("yaw", yaw);
    }
};
