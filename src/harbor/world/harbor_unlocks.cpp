/*
 * Compares a building's definition with the save's chapter, techs, blueprints and stock.
 * LockReason is the central check, and CanProduce runs it over the catalogue's buildings. The
 * price is judged apart in CanAfford, so an unlocked kind may still be too dear. Save and
 * catalogue are held by reference: both must outlive this object, and a change to the save shows
 * in the next answer.
 */
#include "harbor/world/harbor_unlocks.h"

#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_save.h"

#include <fmt/core.h>

#include <algorithm>

bool HarborUnlocks::HasTech(std::string_view id) const {
    return id.empty() || std::ranges::find(save.techs, id) != save.techs.end();
}

bool HarborUnlocks::HasBlueprint(std::string_view id) const {
    return std::ranges::find(save.blueprints, id) != save.blueprints.end();
}

bool HarborUnlocks::Visible(const HarborBuildingDef& def) const {
    return !def.fixedBuilding && save.chapter >= def.chapter;
}

// The first failing check gives the text, so a player who lacks both chapter and tech reads about
// the chapter.
std::optional<std::string> HarborUnlocks::LockReason(const HarborBuildingDef& def) const {
    if (def.fixedBuilding) return "预置建筑";
    if (save.chapter < def.chapter) return fmt::format("第{}章解锁", def.chapter);
    // A kind that names no tech passes, because HasTech accepts an empty id.
    if (!HasTech(def.tech)) {
        const HarborTechDef* tech = catalog.Tech(def.tech);
        // A tech id that the catalogue does not find leaves the name between the brackets empty.
        return "需要科技「" + (tech ? tech->name : std::string()) + "」";
    }
    if (def.blueprint && !HasBlueprint(def.id)) return "需要蓝图（出海探险可能带回）";
    return std::nullopt;
}

bool HarborUnlocks::CanProduce(HarborGood good) const {
    return std::ranges::any_of(catalog.buildings, [&](const HarborBuildingDef& def) {
        return def.produces && def.output == good && !LockReason(def);
    });
}

bool HarborUnlocks::CanAfford(const HarborBuildingDef& def) const {
    for (const GoodAmount& cost : def.cost)
        if (save.Goods(cost.good) < cost.amount) return false;
    return save.gold >= def.gold;
}

std::string HarborUnlocks::CostText(const HarborBuildingDef& def) {
    std::string text;
    auto add = [&text](const std::string& part) {
        if (!text.empty()) text += ' ';
        text += part;
    };
    for (const GoodAmount& cost : def.cost) add(fmt::format("{}{}", HarborGoods::Glyph(cost.good), cost.amount));
    if (def.gold > 0) add(fmt::format("金{}", def.gold));
    return text.empty() ? "免费" : text;
}
