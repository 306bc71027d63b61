#pragma once

#include <string>
#include <string_view>

/// One wave of a night: its name, its share of the night's monsters, how strongly it draws each monster
/// kind, how many of its monsters are planned as elites and on how many of the night's lanes it arrives.
struct WavePlan {
    std::string name;
    /// Shares need not sum to 1; the night normalises them by their sum.
    float share = 0.33f;
    float wisp = 1;
    float drowned = 0;
    float snuffer = 0;
    float moth = 0;
    float crab = 0;
    int elites = 0;
    /// 0: all lanes.
    int lanes = 0;

    /// The draw weight of a monster id; 0 for an id the schedule does not know.
    float Weight(std::string_view monsterId) const;

    template <typename Fields>
    void Describe(Fields& f) {
        f("name", name);
        f("share", share);
        f("wisp", wisp);
        f("drowned", drowned);
        f("snuffer", snuffer);
        f("moth", moth);
        f("crab", crab);
        f("elites", elites);
        f("lanes", lanes);
    }
};
