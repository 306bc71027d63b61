#pragma once

#include "defence/towers/perk_tier.h"

#include <string>

struct PerkDef;

/// One perk a tower took, at the tier it was offered. The definition belongs to the perk catalog.
struct PerkPick {
    const PerkDef* def = nullptr;
    PerkTier tier = PerkTier::Silver;

    /// The value of the pick's tier; 0 without a definition.
    float Value() const;
    /// The card text with the value filled in: a percentage as a whole number with a percent sign, any
    /// other value with at most one decimal. Empty without a definition.
    std::string Describe() const;
};
