/*
 * Words a blueprint for display: what it unlocks and which record it needs.
 */
#include "meta/progression/blueprint.h"

#include "defence/relics/relic_definition.h"
#include "island/buildings/building_definition.h"

#include <fmt/core.h>

std::string Blueprint::TargetName() const {
    if (buildingDef != nullptr) return buildingDef->displayName;
    if (relicDef != nullptr) return relicDef->displayName;
    return id;
}

std::string Blueprint::ConditionText() const {
    switch (condition) {
    case BlueprintCondition::BestNight: return fmt::format("首次守住第 {} 夜", value);
    case BlueprintCondition::TotalKills: return fmt::format("累计击杀 {} 个敌人", value);
    // Leaves the switch for the shared return below, which also words a condition value outside
    // the enum and keeps every path returning text.
    case BlueprintCondition::Runs: break;
    }
    return fmt::format("完成 {} 局", value);
}
