/*
 * Spends tech points on techs, grants random blueprints and derives the unlocked towers from both.
 * Research and GrantRandomBlueprint first change the save and then call RefreshTowerUnlocks, which
 * adds the towers that now qualify and invalidates TowerUnlocks. Research announces its result
 * through the outbox and requests a write there; GrantRandomBlueprint only returns a name.
 */
#include "harbor/economy/harbor_research.h"

#include "engine/core/random.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_defaults.h"
#include "harbor/save/harbor_save.h"
#include "harbor/save/tower_unlocks.h"
#include "harbor/world/harbor_outbox.h"
#include "harbor/world/harbor_unlocks.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr float ResearchSoundVolume = 0.6f;

void AddOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::ranges::find(list, id) == list.end()) list.push_back(id);
}

}  // namespace

bool HarborResearch::TechVisible(const HarborTechDef& tech) const {
    return save.chapter >= tech.chapter;
}

// The order of the checks decides which reason the player reads: a tech that lacks both its
// prerequisite and the points names the prerequisite. Research relies on the cost check to keep
// techPoints from going below zero.
std::optional<std::string> HarborResearch::ResearchBlock(const HarborTechDef& tech) const {
    if (unlocks.HasTech(tech.id)) return "已研究";
    if (save.chapter < tech.chapter) return fmt::format("第{}章解锁", tech.chapter);
    if (!unlocks.HasTech(tech.prereq)) {
        const HarborTechDef* first = catalog.Tech(tech.prereq);
        return "先研究「" + (first ? first->name : std::string()) + "」";
    }
    if (save.techPoints < tech.cost) return fmt::format("科技点不够（{}）", tech.cost);
    return std::nullopt;
}

bool HarborResearch::Research(const HarborTechDef& tech) {
    if (ResearchBlock(tech)) return false;
    save.techPoints -= tech.cost;
    save.techs.push_back(tech.id);
    outbox.Event({"harbor_research", {{"tech", tech.id}, {"branch", tech.branch}}});
    outbox.Toast("研究完成：" + tech.name, HarborTone::Accent);
    outbox.Sound(HarborSound::Collect, ResearchSoundVolume, 0);
    outbox.ResearchDone();
    // Must come before the TowerUnlocked test below, which reads the list that this call fills.
    RefreshTowerUnlocks();
    if (!tech.unlockTower.empty()) {
        const std::string name = HarborDefaults::TowerName(tech.unlockTower);
        if (TowerUnlocked(tech.unlockTower))
            outbox.Toast("下次出海可以造「" + name + "」了！", HarborTone::Accent);
        else
            outbox.Toast("还差「" + name + "」的蓝图（出海探险可能带回）", HarborTone::TextSoft);
    }
    outbox.RequestWrite();
    return true;
}

bool HarborResearch::TowerUnlocked(const std::string& tower) const {
    return std::ranges::find(save.unlockedTowers, tower) != save.unlockedTowers.end();
}

bool HarborResearch::TechNamesTower(const std::string& tower) const {
    return std::ranges::any_of(catalog.techs, [&](const HarborTechDef& t) { return t.unlockTower == tower; });
}

// Safe to repeat, since AddOnce skips towers already listed.
void HarborResearch::RefreshTowerUnlocks() {
    for (const HarborTechDef& tech : catalog.techs) {
        if (tech.unlockTower.empty() || !unlocks.HasTech(tech.id)) continue;
        if (!tech.towerNeedsBlueprint || unlocks.HasBlueprint(tech.unlockTower))
            AddOnce(save.unlockedTowers, tech.unlockTower);
    }
    // Covers towers that no tech names, for which the blueprint alone is enough. A tower named by
    // a tech is left to the loop above, so its blueprint cannot bypass the research.
    for (std::string_view id : HarborDefaults::TowerBlueprints) {
        const std::string tower(id);
        if (unlocks.HasBlueprint(tower) && !TechNamesTower(tower)) AddOnce(save.unlockedTowers, tower);
    }
    TowerUnlocks::Invalidate();
}

std::optional<std::string> HarborResearch::GrantRandomBlueprint() {
    std::vector<std::pair<std::string, std::string>> candidates;
    for (const HarborBuildingDef& def : catalog.buildings)
        if (def.blueprint && !unlocks.HasBlueprint(def.id) && def.chapter <= save.chapter + 1)
            candidates.emplace_back(def.id, def.name);
    for (std::string_view id : HarborDefaults::TowerBlueprints)
        if (!unlocks.HasBlueprint(id))
            candidates.emplace_back(std::string(id), HarborDefaults::TowerName(id) + "（防御塔）");
    if (candidates.empty()) return std::nullopt;
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    auto& [id, name] = candidates[static_cast<std::size_t>(pick)];
    save.blueprints.push_back(id);
    // A tower whose tech is already researched may have lacked only this blueprint, so it can
    // unlock at once.
    RefreshTowerUnlocks();
    return name;
}
