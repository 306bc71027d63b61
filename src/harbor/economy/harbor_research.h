#pragma once

#include <optional>
#include <string>

struct HarborCatalog;
struct HarborSave;
struct HarborTechDef;
class HarborOutbox;
class HarborUnlocks;

/// Research with tech points, blueprints, and the run towers they unlock. Techs, blueprints and unlocked
/// towers only ever grow.
class HarborResearch {
public:
    HarborResearch(HarborSave& s, const HarborCatalog& c, const HarborUnlocks& u, HarborOutbox& o)
        : save(s), catalog(c), unlocks(u), outbox(o) {}

    /// The tech panel lists it: its chapter is reached.
    bool TechVisible(const HarborTechDef& tech) const;
    /// Why the tech cannot be researched now, for the player; nothing when it can.
    std::optional<std::string> ResearchBlock(const HarborTechDef& tech) const;
    /// Researches the tech; false, with nothing changed and no toast, when it is blocked. On success the
    /// caller tells the quest book and the porters and the save is asked to be written.
    bool Research(const HarborTechDef& tech);
    /// Adds every tower whose rule is now met to the save's unlocked towers.
    void RefreshTowerUnlocks();
    /// Grants one random missing blueprint (from the global generator) and returns its display name;
    /// nothing, with nothing changed, when every blueprint is held. The caller writes the save.
    std::optional<std::string> GrantRandomBlueprint();

private:
    bool TowerUnlocked(const std::string& tower) const;
    bool TechNamesTower(const std::string& tower) const;

    HarborSave& save;
    const HarborCatalog& catalog;
    const HarborUnlocks& unlocks;
    HarborOutbox& outbox;
};
