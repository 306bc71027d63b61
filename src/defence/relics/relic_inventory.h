#pragma once

#include "defence/relics/modifier_filter.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"

#include <functional>
#include <vector>

struct RelicCatalog;
struct RelicDefinition;
struct RelicSynergy;

/// The relics taken this run and the synergies they completed, and the one place where every stat
/// modifier is summed: relics and synergies here, talents through the talent source. Everything that a
/// relic or talent changes reads its multiplier or bonus from the static readers, so a missing inventory or
/// talent source simply counts as nothing (multipliers 1, bonuses 0).
class RelicInventory : public Component {
public:
    /// Adds resources to the run's bank; the run scene wires ResourceBank::Add here. Unset: grants are
    /// skipped.
    using Grant = std::function<void(ResourceType, int)>;
    /// The talents' sum of a stat under a filter; the meta progression installs it. Unset: 0.
    using TalentSource = std::function<float(RelicStat, const ModifierFilter&)>;

    /// The inventory of the run scene, or null.
    static RelicInventory* Current() { return current; }
    static void SetTalentSource(TalentSource source) { talents = std::move(source); }

    /// Wired by the scene. Without a catalog no synergy ever completes.
    const RelicCatalog* catalog = nullptr;
    Grant bankGrant;

    /// Raised after every Add (restoring too) and by NotifyChanged.
    Signal<> Changed;

    const std::vector<const RelicDefinition*>& Owned() const { return owned; }
    const std::vector<const RelicSynergy*>& ActiveSynergies() const { return activeSynergies; }
    bool Has(const RelicDefinition& relic) const;
    /// Takes a relic (a stackable one may be owned more than once). Unless restoring from a checkpoint, its
    /// grants go to the bank. Returns the last synergy this completed, in catalog order, or null.
    const RelicSynergy* Add(const RelicDefinition& relic, bool restoring);
    /// The first synergy, in catalog order, that taking this relic would complete; null when none would.
    const RelicSynergy* SynergyWith(const RelicDefinition& relic) const;
    void NotifyChanged() { Changed.Emit(); }

    /// The relics' and synergies' sum of a stat: each owned relic in the order taken, then each synergy.
    float Sum(RelicStat stat, const ModifierFilter& filter = {}) const;
    /// Sum of the current inventory plus the talents' share.
    static float Query(RelicStat stat, const ModifierFilter& filter = {});

    static float ProductionMultiplier(ResourceType resource);
    static float TowerDamageMultiplier(TowerType tower);
    /// Every tower's, whatever kind a modifier names.
    static float TowerSpeedMultiplier();
    static float LitDamageMultiplier();
    static float BeamAngleMultiplier();
    static float CorvaneHealthBonus();
    static float RareWeightBonus();
    static float LegendaryWeightBonus();
    /// The counts round half to even: 2.5 gives 2, 3.5 gives 4.
    static int LightRadiusBonus();
    static int BeamRefraction();
    static int ChestChoiceBonus();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline RelicInventory* current = nullptr;
    static inline TalentSource talents;

    std::vector<const RelicDefinition*> owned;
    std::vector<const RelicSynergy*> activeSynergies;
};
