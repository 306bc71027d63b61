#pragma once

#include "meta/progression/blueprint_condition.h"

#include <string>

struct BuildingDefinition;
struct RelicDefinition;

/// A building or relic that stays locked until a lifetime record reaches its value. The meta save keeps
/// the ids of the blueprints unlocked so far.
struct Blueprint {
    std::string id;
    /// The run building it unlocks, by id; empty for none. The catalogue resolves it when it loads.
    std::string building;
    /// The relic it unlocks, by id; empty for none.
    std::string relic;
    BlueprintCondition condition = BlueprintCondition::Runs;
    /// The record it needs; 0 or less unlocks at the next run booked.
    int value = 0;

    const BuildingDefinition* buildingDef = nullptr;
    const RelicDefinition* relicDef = nullptr;

    /// The building's name, else the relic's, else the id.
    std::string TargetName() const;
    /// "首次守住第 {0} 夜", "累计击杀 {0} 个敌人" or "完成 {0} 局" with the value.
    std::string ConditionText() const;

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "blueprints");
        f("building", building);
        f("relic", relic);
        f("condition", condition);
        f("value", value);
    }
};
