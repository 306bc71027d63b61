#pragma once

#include "defence/relics/relic_stat.h"
#include "island/buildings/tower_type.h"
#include "island/run/resource_type.h"

/// The game's one stat-modifier model, shared by relics, synergies and talents. The value is a fraction for
/// multipliers (0.15 is +15 %), a count for rings, refraction, cards and grants, hit points for the beacon
/// and weight points for the chest.
struct RelicModifier {
    RelicStat stat = RelicStat::BeamDamage;
    float value = 0;
    /// Read only for ResourceProduction and GrantResource.
    ResourceType resource = ResourceType::Wood;
    /// Read only for TowerDamage; None is every kind.
    TowerType tower = TowerType::None;

    template <typename Fields>
    void Describe(Fields& f) {
        f("stat", stat);
        f("value", value);
        f("resource", resource);
        f("tower", tower);
    }
};
