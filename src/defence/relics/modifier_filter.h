#pragma once

#include "defence/relics/relic_modifier.h"

#include <optional>

/// Which modifiers of a stat count for a reader: those of one resource, or those of one tower kind and of
/// every kind. No filter passes all.
struct ModifierFilter {
    std::optional<ResourceType> resource;
    std::optional<TowerType> tower;

    bool Passes(const RelicModifier& modifier) const {
        if (resource && modifier.resource != *resource) return false;
        if (tower && modifier.tower != TowerType::None && modifier.tower != *tower) return false;
        return true;
    }
};
