#pragma once

#include "defence/relics/relic_rarity.h"
#include "engine/core/math.h"

#include <string>

/// The rarity names and colours of chest cards, the relic panel and the codex.
class RelicInfo {
public:
    /// The name of a rarity; empty for a value outside the three.
    static const std::string& RarityName(RelicRarity rarity);
    /// The colour of a rarity; that of Common for a value outside the three.
    static Color RarityColor(RelicRarity rarity);
};
