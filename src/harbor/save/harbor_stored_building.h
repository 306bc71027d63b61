#pragma once

#include "island/hex/hex_coord.h"

#include <string>
#include <vector>

/// A placed building as the save keeps it.
struct HarborStoredBuilding {
    std::string id;
    int q = 0;
    int r = 0;
    /// Finished goods waiting at its door.
    int output = 0;
    /// Goods inside, by good; a saved list of another length is copied as far as both reach.
    std::vector<int> stock;
    /// The assigned resident's name; empty for none.
    std::string resident;

    HexCoord Coord() const { return {q, r}; }

    template <typename Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("q", q);
        f("r", r);
        f("output", output);
        f("stock", stock);
        f("resident", resident);
    }
};
