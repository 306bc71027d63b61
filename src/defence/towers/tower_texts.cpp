// What the selection sheet and the ledger print about a tower.
#include "defence/towers/number_text.h"
#include "defence/towers/tower.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/terrain/hex_tile.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// Floor for the speed multiplier in the printed interval: it keeps a zero or negative multiplier
// out of the division, so the interval shown is at most ten times the base one.
constexpr float SlowestShown = 0.1f;

std::string One(float v) {
    return NumberText::Decimals(v, 1);
}

}  // namespace

// Appends the tile's hex coordinates to tell towers of one kind apart. Without a tile the bare
// name is returned, and without a definition the name part is empty.
std::string Tower::DisplayId() const {
    std::string name = def != nullptr ? def->displayName : std::string();
    const Building* b = building.Get();
    const HexTile* tile = b != nullptr ? b->Tile() : nullptr;
    if (tile == nullptr) return name;
    return fmt::format("{}（{},{}）", name, tile->Coord().q, tile->Coord().r);
}

std::string Tower::AttributeText() const {
    if (def == nullptr) return {};
    // An attack interval of 2 seconds at a multiplier of 1.25 prints as 1.60.
    const float interval = def->attackInterval / std::max(SlowestShown, SpeedMultiplier());
    return fmt::format("单次基础伤害 {} · 攻击间隔 {} 秒\n", One(def->damage * DamageMultiplier()),
                       NumberText::Decimals(interval, 2)) +
           fmt::format("射程：白天 {} / 夜晚 {}\n额外目标 +{} · 穿透 +{} · 连锁 +{}\n", One(DayRange()),
                       One(NightRange()), stats.extraTargets, stats.pierce, stats.chain) +
           fmt::format("暴击强化 {} · 范围强化 {} · 燃烧强化 {}/秒", NumberText::Percent(stats.crit),
                       NumberText::Percent(stats.splash), One(stats.burnDot));
}

// Burn and windmill towers get text built from their definition's numbers; other kinds show the
// definition's own description.
std::string Tower::SupportDescription() const {
    if (def == nullptr) return {};
    if (def->tower == TowerType::Burn)
        return fmt::format("近身灼烧与照明；经过火盆 {} 格内的弹道获得燃烧附魔，命中点燃 {} 格内敌人（{}/秒，{} 秒）；"
                           "范围弹道半径 ×{}。",
                           One(def->enchantRadius), One(def->enchantSplash), One(def->enchantBurnDps),
                           One(def->enchantBurnSeconds), One(def->enchantAreaMultiplier));
    // Only the speed share is filled in. The 30%, 12% and 24% are written into the text and match
    // WindSpeedMax, WindRangeEach and WindRangeMax in tower_synergy.cpp, so they must be changed
    // together.
    if (def->tower == TowerType::Windmill)
        return fmt::format("驱雾、击退；相邻其他塔攻速 +{}（最多 +30%）、射程 +12%（最多 +24%）。",
                           NumberText::Percent(def->supportSpeed));
    return def->description;
}
