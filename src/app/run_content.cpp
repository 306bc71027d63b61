/*
 * Reads the run's and the night's catalogues into one shared holder on first use and hands either
 * out only when neither had a fault.
 */
#include "app/run_content.h"

#include "defence/defence_catalogs.h"
#include "engine/storage/content_folder.h"
#include "engine/storage/data_error.h"
#include "island/buildings/building_catalog.h"

#include <memory>

namespace {

struct Loaded {
    BuildingCatalog buildings;
    DefenceCatalogs defence;
    std::vector<DataError> faults;
};

const Loaded& Content() {
    // The function's static is built once, even if threads race for it, so the pointers handed out
    // stay valid until the process ends.
    static const std::unique_ptr<Loaded> loaded = [] {
        auto content = std::make_unique<Loaded>();
        content->faults = BuildingCatalog::Load(ContentFolder::Of("run"), content->buildings);
        std::vector<DataError> night = DefenceCatalogs::Load(ContentFolder::Of("defence"), content->defence);
        // Both folders' faults are joined, so one in data/defence also withholds the buildings.
        content->faults.insert(content->faults.end(), night.begin(), night.end());
        return content;
    }();
    return *loaded;
}

}  // namespace

const std::vector<DataError>& RunContent::Load() {
    return Content().faults;
}

std::string RunContent::Problems() {
    std::string lines;
    for (const DataError& fault : Load()) {
        if (!lines.empty()) lines += '\n';
        lines += fault.ToString();
    }
    return lines;
}

const BuildingCatalog* RunContent::Buildings() {
    return Load().empty() ? &Content().buildings : nullptr;
}

const DefenceCatalogs* RunContent::Defence() {
    return Load().empty() ? &Content().defence : nullptr;
}
