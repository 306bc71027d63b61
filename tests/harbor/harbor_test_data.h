#pragma once

#include "harbor/catalog/harbor_catalog.h"
#include "source_tree.h"

#include <filesystem>
#include <stdexcept>
#include <string>

/// The game's own harbor catalogue folder, found from this file's place in the source tree.
inline std::filesystem::path HarborDataFolder() {
    return SourceTree() / "data" / "harbor";
}

/// The real catalogue, loaded strictly; a fault in it fails the calling test.
inline HarborCatalog LoadRealCatalog() {
    HarborCatalog catalog;
    const auto errors = HarborCatalog::Load(HarborDataFolder(), catalog);
    if (!errors.empty()) throw std::runtime_error("harbor catalogue: " + errors.front().ToString());
    return catalog;
}
