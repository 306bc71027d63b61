#include "island/terrain/cost_field.h"

const float* CostField::Find(HexCoord coord) const {
    auto found = index.find(coord);
    return found == index.end() ? nullptr : &entries[found->second].second;
}

void CostField::Set(HexCoord coord, float cost) {
    if (auto found = index.find(coord); found != index.end()) {
        entries[found->second].second = cost;
        return;
    }
    index.emplace(coord, entries.size());
    entries.emplace_back(coord, cost);
}
