#pragma once

#include "engine/core/handle.h"
#include "presentation/models/building_status.h"

class BuildingAnimator;
class ProductionPile;

/// A building on the model sheet: always at work, lit, and running a short production cycle that fills its
/// pile and collects it, so every motion of a building shows. Night follows the sheet's lighting.
class SheetBuilding : public BuildingStatus {
public:
    ResourceType output = ResourceType::Wood;
    bool producing = false;
    float interval = 5;
    /// Seconds of offset, so neighbours do not pulse in step.
    float offset = 0;
    Handle<BuildingAnimator> animator;
    Handle<ProductionPile> pile;

    static inline float night = 0;

    bool IsWorking() const override { return true; }
    float NightBlend() const override { return night; }
    std::optional<bool> TileLit() const override { return true; }
    float Progress01() const override { return producing ? progress : 0; }
    ResourceType Output() const override { return output; }

private:
    void OnUpdate() override;

    float progress = 0;
};
