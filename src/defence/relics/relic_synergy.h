#pragma once

#include "defence/relics/relic_modifier.h"

#include <string>
#include <vector>

struct RelicDefinition;

/// A pair of relics that, once both are owned, adds modifiers of its own.
struct RelicSynergy {
    std::string displayName;
    std::string description;
    /// The pair, by relic id; the catalog resolves them to definitions when it loads.
    std::string a;
    std::string b;
    std::vector<RelicModifier> modifiers;

    const RelicDefinition* relicA = nullptr;
    const RelicDefinition* relicB = nullptr;

    template <typename Fields>
    void Describe(Fields& f) {
        f("displayName", displayName);
        f("description", description);
        f.Ref("a", a, "relics");
        f.Ref("b", b, "relics");
        f("modifiers", modifiers);
    }
};
