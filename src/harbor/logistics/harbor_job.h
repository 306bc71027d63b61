#pragma once

#include "harbor/catalog/harbor_good.h"

class HarborBuildingState;

/// One porter's errand. A null end is the dock, whose stock is the save's goods.
struct HarborJob {
    HarborBuildingState* from = nullptr;
    HarborBuildingState* to = nullptr;
    HarborGood good = HarborGood::Wood;
    /// Lowered at pickup when less was there than booked.
    int amount = 0;
    /// The porter holds the goods.
    bool picked = false;
};
