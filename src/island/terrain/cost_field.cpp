/*
 * Pairs a vector in insertion order with an index from coordinate to position, so overwriting a
 * cost leaves every entry where it stood.
 */
#include "island/terrain/cost_field.h"

const float* CostField::Find(HexCoord coord) const {
    const std::optional<std::size_t> found = index.Find(coord);
    return found ? &entries[*found].second : nullptr;
}

void CostField::Set(HexCoord coord, float cost) {
    if (const std::optional<std::size_t> found = index.Find(coord)) {
        entries[*found].second = cost;
        return;
    }
    index.Set(coord, entries.size());
    entries.emplace_back(coord, cost);
}
