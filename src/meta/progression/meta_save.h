#pragma once

#include "meta/progression/talent_rank.h"

#include <string>
#include <vector>

/// Everything that outlasts a run, as the meta save file holds it. Its keys are written in this order and
/// keys absent from a file keep these empty defaults.
struct MetaSave {
    /// Memories available to spend.
    int memories = 0;
    /// Memories ever earned; spending never lowers it.
    int totalMemoriesEarned = 0;
    int runs = 0;
    int bestNight = 0;
    int totalKills = 0;
    /// One entry per talent id, in order of first purchase.
    std::vector<TalentRank> talents;
    /// Unlocked blueprint ids, in unlock order.
    std::vector<std::string> blueprints;
    /// Empty: no heir.
    std::string heirName;
    std::vector<std::string> heirTraits;

    template <typename Fields>
    void Describe(Fields& f) {
        f("memories", memories);
        f("totalMemoriesEarned", totalMemoriesEarned);
        f("runs", runs);
        f("bestNight", bestNight);
        f("totalKills", totalKills);
        f("talents", talents);
        f("blueprints", blueprints);
        f("heirName", heirName);
        f("heirTraits", heirTraits);
    }
};
