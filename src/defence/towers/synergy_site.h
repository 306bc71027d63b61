#pragma once

#include "island/buildings/tower_type.h"
#include "island/hex/hex_coord.h"

/// A standing building as the adjacency rules see it. The run's buildings are turned into these in their
/// list order, one for each building with a tile and a definition.
struct SynergySite {
    /// The building itself, only to leave the asking one out.
    const void* building = nullptr;
    HexCoord at;
    TowerType tower = TowerType::None;
    /// Beds of its definition; above 0 makes it a house.
    int housing = 0;
    /// The attack-speed bonus its definition gives neighbours when it is a windmill.
    float supportSpeed = 0;
    /// A building whose health reached zero counts for nothing.
    bool alive = true;
};
