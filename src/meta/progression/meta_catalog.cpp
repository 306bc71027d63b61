/*
 * Loads the catalogue of talents and blueprints, links its ids to definitions and checks its
 * rules. Load reads the file first, then resolves the ids to pointers, and only then runs
 * MetaCheck, whose tests on blueprint targets read those pointers. Findings go into one list with
 * the loader's own errors, which the caller gets back.
 */
#include "meta/progression/meta_catalog.h"

#include "defence/relics/relic_catalog.h"
#include "engine/storage/data_checks.h"
#include "engine/storage/strict_loader.h"
#include "island/buildings/building_catalog.h"

#include <fmt/core.h>

#include <array>

namespace {

class MetaCheck : public DataChecks {
public:
    explicit MetaCheck(std::vector<DataError>& list) : DataChecks(MetaCatalog::File, list) {}

    void Run(const MetaCatalog& catalog) {
        // Talents counted so far for each branch, to hold them to MaxPerBranch.
        std::array<int, TalentDefinition::BranchCount> perBranch{};
        for (std::size_t i = 0; i < catalog.talents.size(); ++i) {
            const TalentDefinition& talent = catalog.talents[i];
            // Paths name the exact spot in the data, such as $.talents[3].perRank[0].stat.
            const std::string at = fmt::format("$.talents[{}]", i);
            if (talent.displayName.empty()) Fail(at + ".displayName", "a talent needs a name");
            Enum(at + ".branch", talent.branch, TalentDefinition::BranchCount);
            // The range test comes before the count because the branch is used as an index.
            // Talents past the limit are each reported.
            if (talent.branch >= 0 && talent.branch < TalentDefinition::BranchCount &&
                ++perBranch[static_cast<std::size_t>(talent.branch)] > MetaCatalog::MaxPerBranch)
                Fail(at + ".branch", fmt::format("a branch holds at most {} talents", MetaCatalog::MaxPerBranch));
            if (talent.maxRank < 1) Fail(at + ".maxRank", "must be at least 1");
            if (talent.baseCost < 1) Fail(at + ".baseCost", "must be at least 1");
            if (talent.costGrowth < 0) Fail(at + ".costGrowth", "must not be negative");
            if (talent.prerequisite == talent.id) Fail(at + ".prerequisite", "a talent cannot need itself");
            for (std::size_t m = 0; m < talent.perRank.size(); ++m) {
                const std::string entry = fmt::format("{}.perRank[{}]", at, m);
                Enum(entry + ".stat", static_cast<int>(talent.perRank[m].stat), RelicStatCount);
                Enum(entry + ".resource", static_cast<int>(talent.perRank[m].resource), ResourceCount);
                Enum(entry + ".tower", static_cast<int>(talent.perRank[m].tower), TowerTypeCount);
            }
        }
        for (std::size_t i = 0; i < catalog.blueprints.size(); ++i) {
            const Blueprint& bp = catalog.blueprints[i];
            const std::string at = fmt::format("$.blueprints[{}]", i);
            Enum(at + ".condition", static_cast<int>(bp.condition), BlueprintConditionCount);
            // Equal emptiness means both are named or neither is; exactly one must be.
            if (bp.building.empty() == bp.relic.empty()) Fail(at, "a blueprint names one building or one relic");
            // A null pointer beside a named id means that the lookup in Load found nothing.
            if (!bp.building.empty() && bp.buildingDef == nullptr)
                Fail(at + ".building", "no building has the id " + bp.building);
            if (!bp.relic.empty() && bp.relicDef == nullptr) Fail(at + ".relic", "no relic has the id " + bp.relic);
        }
        if (catalog.perNight < 0) Fail("$.perNight", "must not be negative");
        if (catalog.perKill < 0) Fail("$.perKill", "must not be negative");
        if (catalog.perBuild < 0) Fail("$.perBuild", "must not be negative");
        if (catalog.victoryBonus < 0) Fail("$.victoryBonus", "must not be negative");
        // Written as a negated range so that a NaN fails as well.
        if (!(catalog.defeatMultiplier >= 0 && catalog.defeatMultiplier <= 1))
            Fail("$.defeatMultiplier", "must lie in 0..1");
    }
};

}  // namespace

// Returns the first match, as a pointer into talents; adding or removing talents can leave it
// dangling.
const TalentDefinition* MetaCatalog::FindTalent(std::string_view id) const {
    for (const TalentDefinition& talent : talents)
        if (talent.id == id) return &talent;
    return nullptr;
}

std::vector<DataError> MetaCatalog::Load(const std::filesystem::path& folder, const BuildingCatalog& buildings,
                                         const RelicCatalog& relics, MetaCatalog& catalog) {
    StrictLoader loader(folder);
    const bool read = loader.Load(File, catalog);
    loader.Finish();
    std::vector<DataError> errors = loader.Errors();
    // Prerequisites point at elements of the same vector, so they are set only once it is fully
    // read.
    for (TalentDefinition& talent : catalog.talents)
        talent.prerequisiteDef = talent.prerequisite.empty() ? nullptr : catalog.FindTalent(talent.prerequisite);
    for (Blueprint& bp : catalog.blueprints) {
        bp.buildingDef = bp.building.empty() ? nullptr : buildings.Find(bp.building);
        bp.relicDef = bp.relic.empty() ? nullptr : relics.Find(bp.relic);
    }
    // Skipped after a failed read, where the rules would judge incomplete data and bury the real
    // error.
    if (read) MetaCheck(errors).Run(catalog);
    return errors;
}
