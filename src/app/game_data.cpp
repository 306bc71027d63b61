/*
 * Reads the catalogues from their content folders into one record and keeps it for the rest of the
 * program if no reader reports an error. Read builds the record without touching the shared state;
 * Problems takes its result, from the pending future or by a direct call, and stores both the
 * verdict and the data. The getters go through Data, which runs Problems itself when nothing is
 * loaded yet.
 */
#include "app/game_data.h"

#include "defence/defence_catalogs.h"
#include "engine/core/resources.h"
#include "engine/storage/content_folder.h"
#include "harbor/catalog/harbor_catalog.h"
#include "island/buildings/building_catalog.h"
#include "island/survivors/survivor_catalog.h"
#include "meta/codex/codex_catalog.h"
#include "meta/progression/meta_catalog.h"

#include <future>
#include <optional>
#include <stdexcept>

namespace {

// Held through a unique_ptr from Read to loaded, so handing it on moves only the pointer and the
// catalogues keep the addresses that others point to.
struct Everything {
    BuildingCatalog buildings;
    SurvivorCatalog survivors;
    DefenceCatalogs defence;
    std::shared_ptr<HarborCatalog> harbor = std::make_shared<HarborCatalog>();
    std::shared_ptr<CodexCatalog> codex = std::make_shared<CodexCatalog>();
    MetaCatalog meta;
};

std::unique_ptr<Everything> loaded;
// Unset until the first check; an empty string afterwards means the data passed, so test for
// presence, not for text.
std::optional<std::string> problems;

struct Reading {
    std::unique_ptr<Everything> data;
    std::vector<DataError> errors;
};
std::future<Reading> ahead;

void Append(std::vector<DataError>& into, std::vector<DataError> more) {
    into.insert(into.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

const Everything& Data() {
    if (!loaded) {
        const std::string found = GameData::Problems();
        // After a failed check, each further call throws again with the stored text, without
        // rereading the files.
        if (!loaded) throw std::runtime_error("the game's data has faults:\n" + found);
    }
    return *loaded;
}

Reading Read() {
    auto data = std::make_unique<Everything>();
    std::vector<DataError> errors = BuildingCatalog::Load(ContentFolder::Of("run"), data->buildings);
    Append(errors, SurvivorCatalog::Load(ContentFolder::Of("run"), data->survivors));
    Append(errors, DefenceCatalogs::Load(ContentFolder::Of("defence"), data->defence));
    Append(errors, HarborCatalog::Load(ContentFolder::Of("harbor"), *data->harbor));
    // The codex and the camp's catalogue point into the others, so they are read only once those stand.
    if (errors.empty()) {
        // Plain assignment loses nothing here, since the list was just found empty.
        errors = CodexCatalog::Read(ContentFolder::Of("codex"), data->defence.monsters, data->buildings,
                                    data->defence.relics, data->harbor.get(), *data->codex);
        Append(errors, MetaCatalog::Load(ContentFolder::Of("meta"), data->buildings, data->defence.relics, data->meta));
    }
    return {std::move(data), std::move(errors)};
}

}  // namespace

void GameData::ReadAhead() {
    if (problems || ahead.valid()) return;
    ahead = std::async(Read);
}

std::string GameData::Problems() {
    if (problems) return *problems;
    // get() leaves the future invalid, so its result can be taken only once; problems, set below,
    // keeps later calls from getting here.
    auto [data, errors] = ahead.valid() ? ahead.get() : Read();
    std::string lines;
    // The break goes before each line but the first: two errors give "a\nb", with none at the end.
    for (const DataError& error : errors) lines += (lines.empty() ? "" : "\n") + error.ToString();
    problems = lines;
    if (!errors.empty()) return lines;
    loaded = std::move(data);
    Resources::Add<CodexCatalog>(CodexCatalog::ResourcePath, loaded->codex);
    CodexCatalog::Forget();
    return lines;
}

bool GameData::Loaded() {
    return loaded != nullptr;
}

const BuildingCatalog& GameData::Buildings() {
    return Data().buildings;
}

const SurvivorCatalog& GameData::Survivors() {
    return Data().survivors;
}

const DefenceCatalogs& GameData::Defence() {
    return Data().defence;
}

std::shared_ptr<const HarborCatalog> GameData::Harbor() {
    return Data().harbor;
}

const MetaCatalog& GameData::Meta() {
    return Data().meta;
}
