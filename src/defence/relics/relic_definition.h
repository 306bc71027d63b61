#pragma once

#include "defence/relics/relic_modifier.h"
#include "defence/relics/relic_rarity.h"

#include <string>
#include <vector>

/// One relic a dawn chest may offer. Read once from the relic data and never changed; the checkpoint stores
/// owned relics by id.
struct RelicDefinition {
    std::string id;
    std::string displayName;
    /// The card text.
    std::string description;
    RelicRarity rarity = RelicRarity::Common;
    /// May be offered and taken again while owned, such as a supply of resources.
    bool stackable = false;
    std::vector<RelicModifier> modifiers;

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "relics");
        f("displayName", displayName);
        f("description", description);
        f("rarity", rarity);
        f("stackable", stackable);
        f("modifiers", modifiers);
    }
};
