#pragma once

#include "island/hex/hex_coord.h"

#include <string>

/// A placed tile that is not a building: only roads, with the id "road".
struct HarborPlaced {
    std::string id;
    int q = 0;
    int r = 0;

    HarborPlaced() = default;
    HarborPlaced(std::string placedId, HexCoord c) : id(std::move(placedId)), q(c.q), r(c.r) {}

    HexCoord Coord() const { return {q, r}; }

    template <typename Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("q", q);
        f("r", r);
    }
};
