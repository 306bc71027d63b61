#include "app/game_data.h"

#include "defence/defence_catalogs.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/storage/content_folder.h"
#include "harbor/catalog/harbor_catalog.h"
#include "island/buildings/building_catalog.h"
#include "island/survivors/survivor_catalog.h"
#include "meta/codex/codex_catalog.h"

#include <cstdlib>

namespace {

struct Everything {
    BuildingCatalog buildings;
    SurvivorCatalog survivors;
    DefenceCatalogs defence;
    std::shared_ptr<HarborCatalog> harbor = std::make_shared<HarborCatalog>();
    std::shared_ptr<CodexCatalog> codex = std::make_shared<CodexCatalog>();
};

std::unique_ptr<Everything> loaded;

void Append(std::vector<DataError>& into, std::vector<DataError> more) {
    into.insert(into.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

const Everything& Data() {
    if (!loaded) GameData::Load();
    return *loaded;
}

}  // namespace

bool GameData::TryLoad(std::vector<std::string>* faults) {
    auto data = std::make_unique<Everything>();
    std::vector<DataError> errors = BuildingCatalog::Load(ContentFolder::Of("run"), data->buildings);
    Append(errors, SurvivorCatalog::Load(ContentFolder::Of("run"), data->survivors));
    Append(errors, DefenceCatalogs::Load(ContentFolder::Of("defence"), data->defence));
    Append(errors, HarborCatalog::Load(ContentFolder::Of("harbor"), *data->harbor));
    // The codex points into the others, so it is read only once they stand.
    if (errors.empty())
        errors = CodexCatalog::Read(ContentFolder::Of("codex"), data->defence.monsters, data->buildings,
                                    data->defence.relics, data->harbor.get(), *data->codex);
    if (!errors.empty()) {
        if (faults != nullptr)
            for (const DataError& error : errors) faults->push_back(error.ToString());
        return false;
    }
    loaded = std::move(data);
    Resources::Add<CodexCatalog>(CodexCatalog::ResourcePath, loaded->codex);
    CodexCatalog::Forget();
    return true;
}

void GameData::Load() {
    std::vector<std::string> faults;
    if (TryLoad(&faults)) return;
    for (const std::string& fault : faults) Log::Error("{}", fault);
    Log::Error("The game's data in {} has {} faults; it cannot start.", ContentFolder::Path().string(), faults.size());
    std::exit(1);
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
