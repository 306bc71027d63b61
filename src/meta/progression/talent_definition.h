#pragma once

#include "defence/relics/relic_modifier.h"

#include <string>
#include <vector>

/// One talent of the camp's tree: ranks bought with memories, each adding its modifiers once more to every
/// run. Read once from the meta data and never changed.
struct TalentDefinition {
    static constexpr int BranchCount = 3;

    std::string id;
    std::string displayName;
    /// The effect of one rank as the player reads it, such as 「开局木材 +20」.
    std::string perRankText;
    /// The column: 0 "经营", 1 "守备", 2 "灯光".
    int branch = 0;
    int maxRank = 3;
    int baseCost = 20;
    /// Added to the price for each rank already owned.
    int costGrowth = 15;
    /// The talent that must be ranked first, by id; empty for none.
    std::string prerequisite;
    int prerequisiteRank = 1;
    std::vector<RelicModifier> perRank;

    /// Resolved from prerequisite when the catalogue loads.
    const TalentDefinition* prerequisiteDef = nullptr;

    /// The price of going from rank r to r + 1.
    int CostForRank(int rank) const;

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "talents");
        f("displayName", displayName);
        f("perRankText", perRankText);
        f("branch", branch);
        f("maxRank", maxRank);
        f("baseCost", baseCost);
        f("costGrowth", costGrowth);
        f.Ref("prerequisite", prerequisite, "talents");
        f("prerequisiteRank", prerequisiteRank);
        f("perRank", perRank);
    }
};
