#pragma once

#include "island/hex/hex_coord.h"

#include <span>
#include <string_view>

class HarborBuildingState;

/// What the harbor's rules read of the placed world: the live buildings in placement order, the roads
/// and the road network's reach. The harbor root answers from its scene; tests answer from a fixture.
class HarborWorldView {
public:
    virtual ~HarborWorldView() = default;

    virtual std::span<HarborBuildingState* const> Buildings() const = 0;
    virtual int RoadCount() const = 0;
    /// Whether a building on the tile touches a road that the dock reaches (or is next to the dock).
    virtual bool TouchesNetwork(HexCoord tile) const = 0;

    /// Live buildings of the kind, connected or not.
    int CountOf(std::string_view id) const;
    /// A live building of the kind that is connected to the dock.
    bool HasBuilt(std::string_view id) const;
};
