/*
 * Turns the ids in the codex's data file into pointers at definitions owned by the loaded
 * catalogues, and keeps hold of the registered catalogue between calls. Read starts from the
 * loader's errors and adds the unknown ids of all three lists, so one run reports them together.
 * Load and Forget work on one shared pointer, which Read never touches.
 */
#include "meta/codex/codex_catalog.h"

#include "defence/monsters/monster_catalog.h"
#include "defence/relics/relic_catalog.h"
#include "engine/core/resources.h"
#include "engine/storage/strict_loader.h"
#include "island/buildings/building_catalog.h"
#include "meta/codex/codex_catalog_file.h"

#include <fmt/core.h>

namespace {

// Resolves each id of one list through the catalogue's own lookup, reporting the ones it does not know.
template <typename Definition, typename Lookup>
void Resolve(const std::vector<std::string>& ids, std::string_view list, Lookup find,
             std::vector<const Definition*>& out, std::vector<DataError>& errors) {
    // File order is kept, and an id listed twice is added twice. An unknown id is skipped and
    // reported by its zero-based place: the second enemy gives "$.enemies[1]".
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (const Definition* definition = find(ids[i])) {
            out.push_back(definition);
        } else {
            errors.push_back({std::string(CodexCatalog::File), fmt::format("$.{}[{}]", list, i),
                              fmt::format("no definition has the id \"{}\"", ids[i])});
        }
    }
}

}  // namespace

std::shared_ptr<const CodexCatalog> CodexCatalog::Load() {
    if (!loaded) loaded = Resources::Load<CodexCatalog>(ResourcePath);
    return loaded;
}

void CodexCatalog::Forget() {
    loaded.reset();
}

std::vector<DataError> CodexCatalog::Read(const std::filesystem::path& folder, const MonsterCatalog& monsters,
                                          const BuildingCatalog& buildings, const RelicCatalog& relics,
                                          const HarborCatalog* harbor, CodexCatalog& out) {
    // Resolve only appends, so a reused object would otherwise keep the entries of an earlier
    // read.
    out = CodexCatalog{};
    StrictLoader loader(folder);
    CodexCatalogFile file;
    loader.Load(File, file);
    loader.Finish();
    std::vector<DataError> errors = loader.Errors();
    // The lists are resolved even when loading reported errors; a list that stayed empty adds
    // nothing.
    Resolve<EnemyDefinition>(
        file.enemies, "enemies", [&](const std::string& id) { return monsters.Find(id); }, out.enemies, errors);
    Resolve<BuildingDefinition>(
        file.buildings, "buildings", [&](const std::string& id) { return buildings.Find(id); }, out.buildings, errors);
    Resolve<RelicDefinition>(
        file.relics, "relics", [&](const std::string& id) { return relics.Find(id); }, out.relics, errors);
    if (file.harbor) out.harbor = harbor;
    return errors;
}
