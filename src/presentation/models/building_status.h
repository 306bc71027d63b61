#pragma once

#include "engine/core/component.h"
#include "island/run/resource_type.h"

#include <memory>
#include <optional>

class BuildingAnimator;
class Health;
class Material;

/// What a building's model reads of the building it shows: the run building derives from this, so the
/// animators, part animators and pile can follow it without knowing the run's rules. A harbor building
/// passes none.
class BuildingStatus : public Component {
public:
    /// Producing or on duty: the model breathes and its working parts move.
    virtual bool IsWorking() const = 0;
    /// The building has hit points and they are gone.
    virtual bool IsDead() const { return false; }
    /// The day/night clock's night blend, 0 by day and without a clock.
    virtual float NightBlend() const { return 0; }
    /// Whether the building's tile is lit; none without a tile.
    virtual std::optional<bool> TileLit() const { return std::nullopt; }
    /// Share of the production cycle done (production timer / interval); 0 for a building that does not produce.
    virtual float Progress01() const { return 0; }
    virtual ResourceType Output() const { return ResourceType::Wood; }
    /// The material of the building's dust and chips; null without one.
    virtual std::shared_ptr<Material> DustMaterial() const { return nullptr; }
    /// The building's hit points; null for one that cannot be hurt.
    virtual Health* HealthOf() const { return nullptr; }
    /// The animator of the building's model; null without one.
    virtual BuildingAnimator* Animator() const { return nullptr; }
    /// A timed upgrade is running.
    virtual bool IsUpgrading() const { return false; }
    /// Share of the running upgrade done, 0..1; 0 when none runs.
    virtual float UpgradeProgress01() const { return 0; }
};
