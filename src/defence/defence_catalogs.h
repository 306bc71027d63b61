#pragma once

#include "defence/monsters/monster_catalog.h"
#include "defence/relics/relic_catalog.h"
#include "defence/towers/perk_catalog.h"
#include "defence/waves/wave_tuning.h"

#include <filesystem>
#include <vector>

/// All of the night's data, read together at start so that one start-up reports every fault of every file.
/// Loaded once and never changed; it is not copied, since its records point into one another.
struct DefenceCatalogs {
    MonsterCatalog monsters;
    WaveTuning waves;
    PerkCatalog perks;
    RelicCatalog relics;

    DefenceCatalogs() = default;
    DefenceCatalogs(const DefenceCatalogs&) = delete;
    DefenceCatalogs& operator=(const DefenceCatalogs&) = delete;

    /// Reads every file from the folder (the game's data/defence). Every fault is returned with its file,
    /// JSON path and reason; none means all of it is ready, otherwise none of it may be used.
    static std::vector<DataError> Load(const std::filesystem::path& folder, DefenceCatalogs& catalogs);
};
