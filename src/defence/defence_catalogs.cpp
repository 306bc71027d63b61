/*
 * Loads the four catalogs of the night in turn and joins their errors into one list; a fault in
 * one does not stop the next.
 */
#include "defence/defence_catalogs.h"

std::vector<DataError> DefenceCatalogs::Load(const std::filesystem::path& folder, DefenceCatalogs& catalogs) {
    std::vector<DataError> errors = MonsterCatalog::Load(folder, catalogs.monsters);
    for (std::vector<DataError> more :
         {WaveTuning::Load(folder, catalogs.waves), PerkCatalog::Load(folder, catalogs.perks),
          RelicCatalog::Load(folder, catalogs.relics)})
        errors.insert(errors.end(), more.begin(), more.end());
    return errors;
}
