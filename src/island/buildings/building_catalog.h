#pragma once

#include "engine/storage/data_error.h"
#include "island/buildings/building_definition.h"

#include <filesystem>
#include <string_view>
#include <vector>

/// The kinds of building a run offers, in offer order, and the stock a run starts with. Loaded once at
/// start and never changed afterwards, so pointers to its definitions stay valid for the life of the catalog.
struct BuildingCatalog {
    static constexpr std::string_view File = "buildings.json";

    std::vector<BuildingDefinition> buildings;
    std::vector<ResourceAmount> startingResources;

    /// The definition with that id, or null.
    const BuildingDefinition* Find(std::string_view id) const;

    /// Reads File from the folder strictly, then checks what the reader cannot: enumeration values in
    /// range, prices and stock that are not negative, sensible timings, and the ids that the game names
    /// with the tower kinds they must have. Every fault is returned (file, JSON path, reason); none means
    /// the catalog is ready. On faults the catalog holds what could be read and must not be used.
    static std::vector<DataError> Load(const std::filesystem::path& folder, BuildingCatalog& catalog);

    template <typename Fields>
    void Describe(Fields& f) {
        f("startingResources", startingResources);
        f("buildings", buildings);
    }
};
