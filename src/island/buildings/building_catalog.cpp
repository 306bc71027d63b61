/*
 * Looks up building definitions by id and reports faults in the loaded data as a JSON path with a
 * reason. Load hands CatalogCheck to the strict loader as a type, and its Run goes through the
 * starting stock, then the definitions, then the ids that the game refers to by name. Faults are
 * collected in one list instead of ending the check at the first, so a single load can report
 * several.
 */
#include "island/buildings/building_catalog.h"

#include "engine/storage/data_checks.h"
#include "engine/storage/strict_loader.h"

#include <fmt/core.h>

#include <array>
#include <utility>

namespace {

/// Water, sand, grass, forest and rock.
constexpr int TerrainCount = 5;

/// The ids the game refers to by name, with the tower kind each must have.
constexpr std::array<std::pair<std::string_view, TowerType>, 10> NamedKinds{{
    {"bld_lumbermill", TowerType::None},
    {"bld_house", TowerType::None},
    {"twr_crossbow", TowerType::Single},
    {"twr_brazier", TowerType::Burn},
    {"twr_fogbell", TowerType::Slow},
    {"twr_harpoon", TowerType::Harpoon},
    {"twr_catapult", TowerType::Catapult},
    {"twr_lens", TowerType::Lens},
    {"twr_windmill", TowerType::Windmill},
    {"twr_flare", TowerType::Flare},
}};

// The JSON path is built on the way down: Run passes the path of the building, Definition adds the
// field, and Amounts adds the entry. A negative second price of the third building is reported at
// $.buildings[2].cost[1].amount.
class CatalogCheck : public DataChecks {
public:
    explicit CatalogCheck(std::vector<DataError>& list) : DataChecks(BuildingCatalog::File, list) {}

    void Run(const BuildingCatalog& catalog) {
        Amounts("$.startingResources", catalog.startingResources);
        for (std::size_t i = 0; i < catalog.buildings.size(); ++i)
            Definition(fmt::format("$.buildings[{}]", i), catalog.buildings[i]);
        // A missing id is reported at $.buildings because there is no entry to point at. The pairs
        // with TowerType::None also check something: they fail if the lumbermill or the house is
        // given a tower kind.
        for (const auto& [id, kind] : NamedKinds) {
            const BuildingDefinition* def = catalog.Find(id);
            if (def == nullptr)
                Fail("$.buildings", fmt::format("the game needs a building with the id \"{}\"", id));
            else if (def->tower != kind)
                Fail("$.buildings", fmt::format("\"{}\" must be tower kind {}", id, static_cast<int>(kind)));
        }
    }

private:
    void Definition(const std::string& at, const BuildingDefinition& def) {
        if (def.id.empty()) Fail(at + ".id", "a building needs an id");
        if (def.displayName.empty()) Fail(at + ".displayName", "a building needs a name");
        Amounts(at + ".cost", def.cost);
        // An empty list passes, and describes a kind that may stand nowhere.
        for (std::size_t t = 0; t < def.allowedTerrain.size(); ++t)
            Enum(fmt::format("{}.allowedTerrain[{}]", at, t), static_cast<int>(def.allowedTerrain[t]), TerrainCount);
        // These values are checked even where the definition does not use them, so a house with an
        // output outside the enumeration is a fault too.
        Enum(at + ".output", ResourceIndex(def.output), ResourceCount);
        Enum(at + ".bonusTerrain", static_cast<int>(def.bonusTerrain), TerrainCount);
        Enum(at + ".tower", static_cast<int>(def.tower), TowerTypeCount);
        Enum(at + ".produceEffect", static_cast<int>(def.produceEffect), BuildingEffectCount);
        Enum(at + ".ambientEffect", static_cast<int>(def.ambientEffect), BuildingEffectCount);
        Enum(at + ".graybox", static_cast<int>(def.graybox), BuildingShapeCount);
        // A producer with no cycle would pay out every frame.
        if (def.produces && !(def.interval > 0)) Fail(at + ".interval", "a producer needs an interval above 0");
        // Written as a negated comparison so that a NaN fails as well: NaN > 0 is false, while
        // maxHealth <= 0 would let it through.
        if (!(def.maxHealth > 0)) Fail(at + ".maxHealth", "must be above 0");
        if (def.lightRadius < 0) Fail(at + ".lightRadius", "must not be negative");
        if (!(def.visualScale > 0)) Fail(at + ".visualScale", "must be above 0");
        if (def.IsTower()) {
            if (!(def.range > 0)) Fail(at + ".range", "a tower needs a range above 0");
            if (!(def.attackInterval > 0)) Fail(at + ".attackInterval", "a tower needs an interval above 0");
            // A minimum equal to the range is refused too: with both at 4 there would be no
            // distance left at which the tower could hit.
            if (def.minRange < 0 || def.minRange >= def.range) Fail(at + ".minRange", "must lie in 0 up to the range");
        }
    }

    void Amounts(const std::string& at, const std::vector<ResourceAmount>& amounts) {
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            const std::string entry = fmt::format("{}[{}]", at, i);
            Enum(entry + ".type", ResourceIndex(amounts[i].type), ResourceCount);
            // A negative price would pay the player for building.
            if (amounts[i].amount < 0) Fail(entry + ".amount", "must not be negative");
        }
    }
};

}  // namespace

// Searches in list order and compares ids exactly, so the first of two equal ids wins. The result
// points into the vector, and growing or reordering that vector would invalidate it.
const BuildingDefinition* BuildingCatalog::Find(std::string_view id) const {
    for (const BuildingDefinition& def : buildings)
        if (def.id == id) return &def;
    return nullptr;
}

std::vector<DataError> BuildingCatalog::Load(const std::filesystem::path& folder, BuildingCatalog& catalog) {
    return StrictLoader::LoadChecked<CatalogCheck>(folder, File, catalog);
}
