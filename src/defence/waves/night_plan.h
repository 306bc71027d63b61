#pragma once

#include "defence/waves/wave_plan.h"

#include <vector>

/// The waves of one night, in the order they come.
struct NightPlan {
    std::vector<WavePlan> waves;

    template <typename Fields>
    void Describe(Fields& f) {
        f("waves", waves);
    }
};
