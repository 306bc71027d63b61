#pragma once

#include "engine/core/math.h"
#include "island/terrain/scenery_slot.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SeededRandom;
struct SceneryModel;

/// One entry of the scenery catalogue.
struct SceneryProp {
    /// The name each placed copy gets.
    std::string id;
    /// An entry without a model is never used.
    std::shared_ptr<const SceneryModel> model;
    ScenerySlot slot = ScenerySlot::ForestTree;
    /// Draw weight among the candidates of its slot; negative counts as 0.
    float weight = 1;
    /// Random uniform scale range, relative to the model's size.
    Vec2 scale{0.85f, 1.15f};
    /// On a coastal tile the weight is multiplied by 1 + this.
    float coastalBias = 0;
    /// At most this many copies per island; 0 is no limit.
    int maxPerIsland = 0;
};

/// The props an island is dressed with, and the weighted pick among them.
class SceneryCatalog {
public:
    /// Copies placed per prop on the current island, keyed by the prop's index in the list.
    using Used = std::map<std::size_t, int>;

    std::vector<SceneryProp> props;

    /// Some prop of the slot has a model.
    bool Has(ScenerySlot slot) const;
    bool Usable(std::size_t prop, ScenerySlot slot, const Used& used) const;
    float Weight(std::size_t prop, bool coastal) const;
    /// The index of a prop drawn by weight among the usable props of the slot, or -1. When no prop has any
    /// weight nothing is drawn from rng, so the island's later draws do not shift.
    int Pick(ScenerySlot slot, SeededRandom& rng, bool coastal, const Used& used) const;
};
