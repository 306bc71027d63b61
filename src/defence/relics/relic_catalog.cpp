/*
 * Loads the relics and synergies, links each synergy to its two relics and checks the values. Load
 * reads the file first, then turns the synergies' ids into pointers, then runs RelicCheck, adding
 * its faults to the loader's. The pointers lead into the catalog's own relic vector, so linking
 * has to wait until that vector is full, and the vector must not change afterwards.
 */
#include "defence/relics/relic_catalog.h"

#include "engine/storage/data_checks.h"
#include "engine/storage/strict_loader.h"

#include <fmt/core.h>

#include <utility>

namespace {

class RelicCheck : public DataChecks {
public:
    explicit RelicCheck(std::vector<DataError>& list) : DataChecks(RelicCatalog::File, list) {}

    void Run(const RelicCatalog& catalog) {
        for (std::size_t i = 0; i < catalog.relics.size(); ++i) {
            const RelicDefinition& relic = catalog.relics[i];
            const std::string at = fmt::format("$.relics[{}]", i);
            if (relic.displayName.empty()) Fail(at + ".displayName", "a relic needs a name");
            Enum(at + ".rarity", static_cast<int>(relic.rarity), RelicRarityCount);
            Modifiers(at + ".modifiers", relic.modifiers);
        }
        for (std::size_t i = 0; i < catalog.synergies.size(); ++i) {
            const RelicSynergy& synergy = catalog.synergies[i];
            const std::string at = fmt::format("$.synergies[{}]", i);
            // A pair of one relic would complete the moment it is taken, which is no pair at all.
            if (synergy.a == synergy.b) Fail(at + ".b", "a synergy needs two different relics");
            Modifiers(at + ".modifiers", synergy.modifiers);
        }
        // The negation rejects NaN along with negative weights. A weight of 0 is allowed.
        if (!(catalog.commonWeight >= 0)) Fail("$.commonWeight", "must not be negative");
        if (!(catalog.rareWeight >= 0)) Fail("$.rareWeight", "must not be negative");
        if (!(catalog.legendaryWeight >= 0)) Fail("$.legendaryWeight", "must not be negative");
    }

private:
    // Shared by relics and synergies; the caller's path keeps them apart, as in
    // $.synergies[0].modifiers[1].stat. The resource and tower must be in range even where the
    // stat does not use them.
    void Modifiers(const std::string& at, const std::vector<RelicModifier>& modifiers) {
        for (std::size_t m = 0; m < modifiers.size(); ++m) {
            const std::string entry = fmt::format("{}[{}]", at, m);
            Enum(entry + ".stat", static_cast<int>(modifiers[m].stat), RelicStatCount);
            Enum(entry + ".resource", static_cast<int>(modifiers[m].resource), ResourceCount);
            Enum(entry + ".tower", static_cast<int>(modifiers[m].tower), TowerTypeCount);
        }
    }
};

}  // namespace

const RelicDefinition* RelicCatalog::Find(std::string_view id) const {
    for (const RelicDefinition& relic : relics)
        if (relic.id == id) return &relic;
    return nullptr;
}

std::vector<DataError> RelicCatalog::Load(const std::filesystem::path& folder, RelicCatalog& catalog) {
    StrictLoader loader(folder);
    const bool read = loader.Load(File, catalog);
    loader.Finish();
    std::vector<DataError> errors = loader.Errors();
    // An id that matches no relic leaves a null pointer here, and the inventory skips such a
    // synergy.
    for (RelicSynergy& synergy : catalog.synergies) {
        synergy.relicA = catalog.Find(synergy.a);
        synergy.relicB = catalog.Find(synergy.b);
    }
    // Runs only after a successful read, so values that were never read properly do not add faults
    // of their own.
    if (read) RelicCheck(errors).Run(catalog);
    return errors;
}
