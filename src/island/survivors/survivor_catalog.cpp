/*
 * Checks a survivor catalog's values after reading and looks up its traits by id. Load hands
 * CatalogCheck to the strict loader as the check to apply, and Run goes through traits, names,
 * arrival and economy numbers, then accessories. Run carries on after a fault, so one pass can
 * report several, each with the JSON path of the entry concerned.
 */
#include "island/survivors/survivor_catalog.h"

#include "engine/storage/data_checks.h"
#include "engine/storage/strict_loader.h"

#include <fmt/core.h>

#include <set>
#include <utility>

namespace {

class CatalogCheck : public DataChecks {
public:
    explicit CatalogCheck(std::vector<DataError>& list) : DataChecks(SurvivorCatalog::File, list) {}

    void Run(const SurvivorCatalog& c) {
        // Both flags start false, so an empty trait list fails the pool check as well.
        bool boon = false;
        bool flaw = false;
        for (std::size_t i = 0; i < c.traits.size(); ++i) {
            const TraitDefinition& trait = c.traits[i];
            const std::string at = fmt::format("$.traits[{}]", i);
            if (trait.id.empty()) Fail(at + ".id", "a trait needs an id");
            if (trait.displayName.empty()) Fail(at + ".displayName", "a trait needs a name");
            Enum(at + ".effect", static_cast<int>(trait.effect), TraitEffectCount);
            Enum(at + ".resource", ResourceIndex(trait.resource), ResourceCount);
            (trait.positive ? boon : flaw) = true;
        }
        // Arrivals roll boons and flaws from separate pools.
        if (!boon || !flaw) Fail("$.traits", "the pool needs both boons and flaws");

        Names("$.names", c.names);
        // Names accepts an empty list, so the main pool needs this check of its own; the female
        // and male lists may be empty.
        if (c.names.empty()) Fail("$.names", "arrivals need names");
        Names("$.femaleNames", c.femaleNames);
        Names("$.maleNames", c.maleNames);

        if (c.firstArrivalDay < 1) Fail("$.firstArrivalDay", "days start at 1");
        // Together the two tests also force maxCandidates to be at least 1.
        if (c.minCandidates < 1 || c.minCandidates > c.maxCandidates)
            Fail("$.minCandidates", "needs 1 <= minCandidates <= maxCandidates");
        Chance("$.arrivalAtProgress", c.arrivalAtProgress);
        Chance("$.firstTraitPositiveChance", c.firstTraitPositiveChance);
        Chance("$.secondTraitChance", c.secondTraitChance);
        Chance("$.secondTraitPositiveChance", c.secondTraitPositiveChance);
        if (c.baseHousing < 0 || c.foodPerSurvivor < 0 || c.maxRandomAccessories < 0)
            Fail("$", "housing, food and accessory counts must not be negative");
        if (c.hungryDaysToLeave < 1) Fail("$.hungryDaysToLeave", "must be at least 1");
        // Written as a negated comparison so that NaN fails too; "mannedSpeed <= 0" would let it
        // through.
        if (!(c.mannedSpeed > 0)) Fail("$.mannedSpeed", "must be above 0");

        std::set<std::string> ids;
        for (std::size_t i = 0; i < c.accessories.size(); ++i) {
            const SurvivorAccessory& item = c.accessories[i];
            const std::string at = fmt::format("$.accessories[{}]", i);
            // The id names the attached object, so two items of one id could not be told apart.
            if (item.id.empty())
                Fail(at + ".id", "an accessory needs an id");
            else if (!ids.insert(item.id).second)
                Fail(at + ".id", "duplicate accessory id \"" + item.id + "\"");
            Enum(at + ".slot", static_cast<int>(item.slot), AccessorySlotCount);
            Chance(at + ".randomChance", item.randomChance);
        }
    }

private:
    // Each call starts with a fresh set, so repeats are looked for within one list only. For "A",
    // "B", "A" the fault lands on index 2, the later entry, and the first stays accepted.
    void Names(const std::string& at, const std::vector<std::string>& list) {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string entry = fmt::format("{}[{}]", at, i);
            if (list[i].empty()) Fail(entry, "a name must not be empty");
            // Names are unique within a run, so a repeated one would only shrink the pool.
            else if (!seen.insert(list[i]).second)
                Fail(entry, "\"" + list[i] + "\" is listed twice");
        }
    }

    void Chance(const std::string& at, float value) {
        // Both ends are allowed, and NaN fails because its comparisons are false.
        if (!(value >= 0 && value <= 1)) Fail(at, "must lie in 0..1");
    }
};

}  // namespace

// Scans the pool in order. The pointer refers into the traits vector, so it holds only while the
// catalog lives and that vector is not changed.
const TraitDefinition* SurvivorCatalog::FindTrait(std::string_view id) const {
    for (const TraitDefinition& trait : traits)
        if (trait.id == id) return &trait;
    return nullptr;
}

std::vector<DataError> SurvivorCatalog::Load(const std::filesystem::path& folder, SurvivorCatalog& catalog) {
    return StrictLoader::LoadChecked<CatalogCheck>(folder, File, catalog);
}
