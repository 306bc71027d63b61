#pragma once

#include "defence/waves/night_plan.h"

#include <string>
#include <vector>

/// Which waves each night brings. The built-in table covers ten nights; after the last night of any table
/// its last (at most) five nights repeat in a cycle, each pass adding one more elite to the final wave.
class WaveSchedule {
public:
    /// The ten built-in nights, built fresh on every call so a caller may change its copy.
    static std::vector<NightPlan> Default();

    /// The plan of a night (nights count from 1), and through extraElites how many elites the cycle adds to
    /// its last wave. Null for an empty list or a night below 1; the pointer is into the list.
    static const NightPlan* For(const std::vector<NightPlan>& schedule, int night, int& extraElites);

    static WavePlan W(std::string name, float share, float wisp, float drowned, float snuffer, float moth, float crab,
                      int elites, int lanes);
    /// A wave of the even mix of all five kinds, on all lanes.
    static WavePlan Mix(std::string name, float share, int elites);
    static NightPlan N(std::vector<WavePlan> waves);
};
