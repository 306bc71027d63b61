#pragma once

#include "engine/core/math.h"
#include "harbor/catalog/harbor_deposit.h"
#include "harbor/catalog/harbor_shape.h"
#include "harbor_ui/models/harbor_model.h"
#include "island/run/resource_type.h"

#include <memory>
#include <string_view>
#include <vector>

/// One building shape's imported model.
struct HarborModelEntry {
    HarborShape shape = HarborShape::House;
    HarborModel model;
    /// Local position of the model under the shape's root.
    Vec3 offset{0};
};

/// The optional models that replace the harbor's code-built ones (and a few of the run's). Registered as a
/// resource at ResourcePath; the game runs complete without it. Read-only once registered. Every lookup
/// answers "nothing" for a missing slot, entry or index, and the caller then builds its own primitives;
/// nothing is logged.
struct HarborModelCatalog {
    static constexpr std::string_view ResourcePath = "HarborModels";
    static constexpr float DefaultShipDockDistance = 1.9f;
    static constexpr std::size_t OreSlots = 5;
    static constexpr std::size_t PileSlots = 4;

    std::vector<HarborModelEntry> buildings;
    HarborModel ship;
    Vec3 shipOffset{0};
    /// From the dock tile to the ship's berth, along the sea direction.
    float shipDockDistance = DefaultShipDockDistance;
    HarborModel chestBody;
    HarborModel chestLid;
    /// How far the lid hangs below the body's top, as a share of the chest's width.
    float chestLidDrop = 0;
    HarborModel cart;
    HarborModel horse;
    HarborModel crate;
    /// By deposit: None, Iron, Coal, Clay, Gold.
    std::vector<HarborModel> ores = std::vector<HarborModel>(OreSlots);
    /// By run resource.
    std::vector<HarborModel> piles = std::vector<HarborModel>(PileSlots);
    HarborModel harpoon;
    HarborModel boulder;
    HarborModel coin;
    HarborModel gem;

    /// The registered catalogue, looked up again on every call while none is registered (no negative cache);
    /// null when there is none.
    static std::shared_ptr<const HarborModelCatalog> Current();

    /// The first entry for the shape that has a model; entries without one never match.
    const HarborModelEntry* Find(HarborShape shape) const;
    /// The ore model for a deposit, or null past the end of the slots or for an empty slot.
    const HarborModel* Ore(HarborDeposit deposit) const;
    const HarborModel* Pile(ResourceType resource) const;

private:
    static inline std::weak_ptr<const HarborModelCatalog> cached;
};
