/*
 * Keeps the relics taken in a run, activates the synergies they complete and sums their modifiers
 * for the rest of the game. Add changes the two lists and then signals; the static readers go
 * through Query, which adds the current inventory's Sum to the talents' share. Relics and
 * synergies are held and compared by address, so they must come from the catalog wired in here and
 * that catalog must outlive the inventory.
 */
#include "defence/relics/relic_inventory.h"

#include "defence/relics/relic_catalog.h"
#include "engine/core/numbers.h"

#include <algorithm>

namespace {

float SumOf(const std::vector<RelicModifier>& modifiers, RelicStat stat, const ModifierFilter& filter) {
    float sum = 0;
    for (const RelicModifier& modifier : modifiers)
        if (modifier.stat == stat && filter.Passes(modifier)) sum += modifier.value;
    return sum;
}

}  // namespace

void RelicInventory::OnCreate() {
    current = this;
}

void RelicInventory::OnDestroy() {
    // If a newer inventory was created before this one went, it stays current.
    if (current == this) current = nullptr;
}

bool RelicInventory::Has(const RelicDefinition& relic) const {
    return std::find(owned.begin(), owned.end(), &relic) != owned.end();
}

const RelicSynergy* RelicInventory::Add(const RelicDefinition& relic, bool restoring) {
    // Added before the synergy search, so that Has already counts the new relic.
    owned.push_back(&relic);
    // A relic restored from a checkpoint paid out when it was first taken.
    if (!restoring && bankGrant) {
        for (const RelicModifier& modifier : relic.modifiers) {
            if (modifier.stat != RelicStat::GrantResource) continue;
            const int amount = Numbers::RoundToEven(modifier.value);
            // Rounding comes first, so a grant of 0.4 becomes 0 and makes no call.
            if (amount != 0) bankGrant(modifier.resource, amount);
        }
    }
    const RelicSynergy* completed = nullptr;
    if (catalog != nullptr) {
        for (const RelicSynergy& synergy : catalog->synergies) {
            // A synergy counts once: taking a second copy of a stackable relic does not activate
            // it again.
            if (std::find(activeSynergies.begin(), activeSynergies.end(), &synergy) != activeSynergies.end()) continue;
            if (synergy.relicA == nullptr || synergy.relicB == nullptr) continue;
            if (Has(*synergy.relicA) && Has(*synergy.relicB)) {
                activeSynergies.push_back(&synergy);
                completed = &synergy;
            }
        }
    }
    // Emitted last, so listeners see both the new relic and the synergies it completed.
    Changed.Emit();
    return completed;
}

const RelicSynergy* RelicInventory::SynergyWith(const RelicDefinition& relic) const {
    if (catalog == nullptr) return nullptr;
    for (const RelicSynergy& synergy : catalog->synergies) {
        if (std::find(activeSynergies.begin(), activeSynergies.end(), &synergy) != activeSynergies.end()) continue;
        if (synergy.relicA == nullptr || synergy.relicB == nullptr) continue;
        // The relic may be either half of the pair, and the other half must already be owned.
        // Nothing is changed, so this can be asked for a card that is only on offer.
        if ((synergy.relicA == &relic && Has(*synergy.relicB)) || (synergy.relicB == &relic && Has(*synergy.relicA)))
            return &synergy;
    }
    return nullptr;
}

float RelicInventory::Sum(RelicStat stat, const ModifierFilter& filter) const {
    float sum = 0;
    // A relic owned twice is in the list twice and counts twice: two copies worth 0.15 give 0.3,
    // which the multipliers turn into 1.3, not 1.15 times 1.15.
    for (const RelicDefinition* relic : owned) sum += SumOf(relic->modifiers, stat, filter);
    for (const RelicSynergy* synergy : activeSynergies) sum += SumOf(synergy->modifiers, stat, filter);
    return sum;
}

float RelicInventory::Query(RelicStat stat, const ModifierFilter& filter) {
    const float relics = current != nullptr ? current->Sum(stat, filter) : 0.0f;
    const float talentShare = talents ? talents(stat, filter) : 0.0f;
    return relics + talentShare;
}

float RelicInventory::ProductionMultiplier(ResourceType resource) {
    return 1 + Query(RelicStat::ResourceProduction, ModifierFilter{.resource = resource, .tower = {}});
}

float RelicInventory::TowerDamageMultiplier(TowerType tower) {
    // The filter lets through modifiers for this kind and for None: 0.1 for the kind and 0.2 for
    // None give 1.3.
    return 1 + Query(RelicStat::TowerDamage, ModifierFilter{.resource = {}, .tower = tower});
}

float RelicInventory::TowerSpeedMultiplier() {
    return 1 + Query(RelicStat::TowerAttackSpeed);
}

float RelicInventory::LitDamageMultiplier() {
    return 1 + Query(RelicStat::BeamDamage);
}

float RelicInventory::BeamAngleMultiplier() {
    return 1 + Query(RelicStat::BeamAngle);
}

float RelicInventory::CorvaneHealthBonus() {
    return Query(RelicStat::CorvaneMaxHealth);
}

float RelicInventory::RareWeightBonus() {
    return Query(RelicStat::RareWeight);
}

float RelicInventory::LegendaryWeightBonus() {
    return Query(RelicStat::LegendaryWeight);
}

int RelicInventory::LightRadiusBonus() {
    // Rounds the total, not each part, so two halves make 1 where each alone would round to 0.
    return Numbers::RoundToEven(Query(RelicStat::LightRadius));
}

int RelicInventory::BeamRefraction() {
    return Numbers::RoundToEven(Query(RelicStat::BeamRefraction));
}

int RelicInventory::ChestChoiceBonus() {
    return Numbers::RoundToEven(Query(RelicStat::ChestChoices));
}
